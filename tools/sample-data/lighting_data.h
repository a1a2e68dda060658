#pragma once
// What the lighting reads of the sample data: lamp, floodlight, beacon, liquid and effect-sprite
// shapes with pictures made for it, their type flags, the palette's glowing colours 1-14, map 15
// that places them, and a ceiling_lights folder.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/map_data.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t lighting_room_map = 15;

// The origin of a 640 x 480 view that shows the whole lighting room.
inline constexpr std::int32_t lighting_room_origin_x = -320;
inline constexpr std::int32_t lighting_room_origin_y = 800;

namespace lighting_shape {
inline constexpr std::uint16_t lamp = 672;         // solid; bright top rows (its light sits there)
inline constexpr std::uint16_t wall_lamp = 617;    // collision class 0x40; bright top rows
inline constexpr std::uint16_t floodlight = 148;   // frames 0-2 beam lights, frame 3 glows (12 glowing pixels)
inline constexpr std::uint16_t floodlight_x = 154;
inline constexpr std::uint16_t light_panel = 188;  // six frames, two colours of light
inline constexpr std::uint16_t beacon = 450;       // self-lit bright top
inline constexpr std::uint16_t acid = 336;         // floor tile (0x8), a steaming liquid
inline constexpr std::uint16_t coolant = 470;      // floor tile (0x8), a liquid
inline constexpr std::uint16_t fire = 473;         // frames 17-32 are flames in the glowing colours
inline constexpr std::uint16_t blast = 796;        // explosion sprites 796 and 799-807: mostly bright
inline constexpr std::uint16_t glass = 1041;       // translucent (0x800)
inline constexpr std::uint16_t hidden = 1042;      // never drawn (0x10000)
inline constexpr std::uint16_t mutant = 1043;      // NPC shape, drawn as a billboard (0x200000)
inline constexpr std::uint16_t block = 1044;       // solid (0x2), plain
inline constexpr std::uint16_t pebble = 1045;      // no footprint: a 4 x 4 picture
inline constexpr std::uint16_t banner = 1046;      // frame 0 is 4096 x 8 pixels, frame 1 8 x 4096
}  // namespace lighting_shape

// Palette indices of the sample palette the lighting pictures use.
inline constexpr int lighting_white = 63;  // grey level 63: luminance 1
inline constexpr int lighting_grey = 40;   // grey level 40: luminance just below 0.62

void add_lighting_shapes(std::vector<ShapeRecord>& records);

// The number of frames of a lighting shape, 0 for other shapes.
int lighting_frame_count(int shape);
// Whether the lighting paints this frame itself, and its picture (painted over `base`, the frame's
// ordinary picture before odd frames are mirrored; frames 2n and 2n + 1 are painted alike).
bool has_lighting_picture(int shape, int frame);
Picture lighting_shape_picture(int shape, int frame, Picture base);

// The banner's frames in SHAPES.FLX, in place of the pictures its footprint would give: frame 0 as
// wide as the graphics back end's atlas, frame 1 as tall, so the two never share it.
Picture banner_picture(int frame);

// Colours 1-14 of a 6-bit palette become distinct bright glowing colours.
void set_glow_colours(Bytes& palette);

// Places the records of a room whose corner is (2048, 2048) of a map.
struct RoomRecords {
    std::uint8_t map = 0;
    std::vector<MapItemRecord> records{};

    void put(std::uint16_t x, std::uint16_t y, std::uint8_t z, std::uint16_t shape, std::uint8_t frame,
             std::uint16_t flags = 0);
    // 4 x 4 floor tiles of shape 40, 64 apart.
    void put_floor();
};

std::vector<MapItemRecord> lighting_room_records();

// ceiling_lights/kinds.json and ceiling_lights/map007.json.
void write_sample_ceiling_lights(const std::filesystem::path& folder);

}  // namespace halvrost::sample
