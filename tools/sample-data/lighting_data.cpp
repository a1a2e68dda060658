/*
 * Supplies the lighting test data: shape records, frame counts and painted pictures for the
 * lighting shapes, glow colours in the palette, the items of the lighting room, and two
 * ceiling-light JSON files. Pictures start from a given base: paint_top recolours whole rows with
 * white or grey, and paint_glow uses palette indices 1 to 14, which set_glow_colours fills.
 * RoomRecords offsets every item by a fixed corner of 2048.
 */
#include "sample-data/lighting_data.h"

#include <fstream>
#include <stdexcept>

namespace halvrost::sample {

namespace {

// Ten blast shapes: 796 and 799 to 807.
bool is_blast(int shape) { return shape == 796 || (shape >= 799 && shape <= 807); }

// Paints the opaque pixels of the rows above `rows` with the colour.
void paint_top(Picture& p, int rows, int colour) {
    // Rows beyond the picture's height are skipped, and transparent pixels keep their value so the
    // outline stays.
    for (int y = 0; y < rows && y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != transparent) p.at(x, y) = colour;
}

// Paints the first `count` opaque pixels with the glowing colours in turn.
void paint_glow(Picture& p, int count) {
    // Colours run down from the count: with 12, the first pixel gets 1 + 12 % 14 = 13, the next
    // 12, the last 2; every value falls in 1 to 14.
    for (std::size_t i = 0; i < p.pixels.size() && count > 0; ++i) {
        if (p.pixels[i] == transparent) continue;
        p.pixels[i] = 1 + count % 14;
        --count;
    }
}

}  // namespace

// Writes by index without resizing, so the vector must already reach the highest lighting shape.
void add_lighting_shapes(std::vector<ShapeRecord>& records) {
    namespace s = lighting_shape;
    records[s::lamp] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 3};
    records[s::wall_lamp] = {.flags = 0x40, .footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    records[s::floodlight] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    records[s::floodlight_x] = records[s::floodlight];
    records[s::light_panel] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 1, .footprint_z = 2};
    records[s::beacon] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 1, .footprint_z = 2};
    records[s::acid] = {.flags = 0x8, .footprint_x = 4, .footprint_y = 2, .footprint_z = 0};
    records[s::coolant] = {.flags = 0x8, .footprint_x = 2, .footprint_y = 2, .footprint_z = 0};
    records[s::glass] = {.flags = 0x800, .footprint_x = 1, .footprint_y = 2, .footprint_z = 3};
    records[s::hidden] = {.flags = 0x10000, .footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
    records[s::mutant] = {.flags = 0x200000, .footprint_x = 2, .footprint_y = 2, .footprint_z = 5};
    records[s::block] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 2, .footprint_z = 2};
    records[s::pebble] = {.footprint_x = 0, .footprint_y = 0, .footprint_z = 0};
    records[s::banner] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1};
}

// 0 for every shape not named here.
int lighting_frame_count(int shape) {
    if (shape == lighting_shape::floodlight || shape == lighting_shape::floodlight_x) return 4;
    if (shape == lighting_shape::light_panel || shape == lighting_shape::beacon) return 6;
    if (shape == lighting_shape::fire) return 33;
    return 0;
}

bool has_lighting_picture(int shape, int frame) {
    namespace s = lighting_shape;
    // Fire has pictures only from frame 17; the room places it at frame 20.
    if (shape == s::fire) return frame >= 17;
    return shape == s::lamp || shape == s::wall_lamp || shape == s::floodlight || shape == s::floodlight_x ||
           shape == s::light_panel || shape == s::beacon || shape == s::acid || shape == s::coolant || is_blast(shape);
}

Picture lighting_shape_picture(int shape, int frame, Picture base) {
    namespace s = lighting_shape;
    Picture p = std::move(base);
    if (shape == s::floodlight || shape == s::floodlight_x) {
        if (frame == 3)
            paint_glow(p, 12);
        else
            paint_top(p, 2, lighting_white);
    } else if (shape == s::fire || shape == s::acid || shape == s::coolant) {
        // Passing the whole pixel count recolours every opaque pixel.
        paint_glow(p, static_cast<int>(p.pixels.size()));
    } else if (is_blast(shape)) {
        // Colour switches every two frames: frames 0 and 1 white, 2 and 3 grey + 10, and so on.
        paint_top(p, p.height, frame / 2 % 2 == 0 ? lighting_white : lighting_grey + 10);
    } else {
        // The top quarter: a height of 20 recolours 5 rows.
        paint_top(p, p.height / 4, lighting_white);
    }
    return p;
}

Picture banner_picture(int frame) {
    return frame == 0 ? Picture(4096, 8, 0, 7, lighting_grey) : Picture(8, 4096, 4, 4095, lighting_grey);
}

// Three bytes per entry, so the palette needs at least 45 bytes; entries 1 to 14 get red 63, green
// 13 to 52 and blue 0, 4, 8 or 12. Entry 0 is left as it is.
void set_glow_colours(Bytes& palette) {
    for (int i = 1; i <= 14; ++i) {
        palette[static_cast<std::size_t>(3 * i)] = 63;
        palette[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>(10 + 3 * i);
        palette[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>(4 * (i % 4));
    }
}

void RoomRecords::put(std::uint16_t x, std::uint16_t y, std::uint8_t z, std::uint16_t shape, std::uint8_t frame,
                      std::uint16_t flags) {
    // Items are given relative to the room; adding 2048 turns (64, 64) into (2112, 2112).
    constexpr std::uint16_t corner = 2048;
    records.push_back({.x = static_cast<std::uint16_t>(corner + x), .y = static_cast<std::uint16_t>(corner + y),
                       .z = z, .shape = shape, .frame = frame, .flags = flags, .map = map});
}

// Sixteen tiles of shape 40, at 64 to 256 in steps of 64 on both axes.
void RoomRecords::put_floor() {
    for (std::uint16_t ty = 1; ty <= 4; ++ty)
        for (std::uint16_t tx = 1; tx <= 4; ++tx) put(tx * 64, ty * 64, 0, 40, 0);
}

std::vector<MapItemRecord> lighting_room_records() {
    namespace s = lighting_shape;
    RoomRecords room{.map = lighting_room_map};
    room.put_floor();
    room.put(32, 32, 0, s::lamp, 0);
    room.put(96, 32, 0, s::wall_lamp, 0);
    room.put(160, 32, 0, s::floodlight, 0);
    room.put(224, 32, 0, s::floodlight, 2);
    room.put(32, 96, 0, s::floodlight, 3);
    room.put(32, 160, 0, s::floodlight_x, 0, 0x20);
    room.put(96, 224, 0, s::light_panel, 0);
    room.put(160, 224, 0, s::light_panel, 1);
    room.put(224, 96, 0, s::beacon, 0);
    room.put(128, 128, 1, s::acid, 0);
    room.put(192, 160, 1, s::coolant, 0, 0x20);
    // Frame 20 is past 17, so this fire has a picture.
    room.put(160, 96, 1, s::fire, 20);
    room.put(96, 160, 1, s::blast, 0);
    room.put(224, 224, 0, s::glass, 0);
    room.put(200, 200, 0, s::hidden, 0);
    room.put(64, 200, 0, s::mutant, 0);
    room.put(250, 160, 0, s::block, 0);
    return room.records;
}

// Creates the folder, then writes each file in binary and throws runtime_error if the stream
// failed, naming the path.
void write_sample_ceiling_lights(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const char* text) {
        std::ofstream file(folder / name, std::ios::binary);
        file << text;
        if (!file) throw std::runtime_error("cannot write " + (folder / name).string());
    };
    write("kinds.json", R"({
  "kinds": {
    "warm": {"strength": 1.0},
    "blue": {"colour": [0.4, 0.6, 1.0], "radius": 900},
    "flicker": {"colour": [1.0, 0.5, 0.2], "strength": 0.7, "dim": 0.5}
  }
}
)");
    // Lights hold three to five elements; the first room names no kind, the second names "blue".
    write("map007.json", R"({
  "rooms": [
    {"lights": [[2176, 2176, 40], [2304, 2176, 40, 600]]},
    {"kind": "blue", "lights": [[2176, 2304, 40], [2304, 2304, 40, 0, "sodium"]]}
  ]
}
)");
}

}  // namespace halvrost::sample
