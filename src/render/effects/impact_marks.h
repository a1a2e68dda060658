#pragma once
// Marks on world items where the world reports a strike: bullet holes and scorches from shots,
// blackening around blasts, blood from wounds and spent casings lying where they landed. A mark
// belongs to one item in one pose (shape, frame, position, mirroring) and recolours that item's
// own pixels through colour tables, right after the item is drawn. Marks are never saved: they go
// when the map changes, the item moves or changes frame, or the setting that made them is off.
//
// Units: points are world units; mark offsets and drawing are pixels of the view's surface.
// Limits: at most 2048 marks (the oldest goes first), at most 512 of them casing marks.
// Nothing here fails: a missing item, an unmarkable one, a face turned away or no floor simply
// makes no mark. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gamedata/palette.h"
#include "render/effects/mark_colour_tables.h"
#include "render/effects/mark_pattern.h"
#include "world/world_position.h"

namespace halvrost {

class World;
struct DrawItem;
struct Item;
struct ShapeFrame;
struct Surface8;
struct Wound;

inline constexpr std::size_t max_marks = 2048;
inline constexpr std::size_t max_casing_marks = 512;

struct Mark {
    std::uint16_t item = 0;
    std::uint16_t shape = 0, frame = 0;
    std::uint16_t flipped = 0;  // the item's flag 0x20 when marked
    std::int32_t x = 0, y = 0, z = 0;  // the item's position when marked
    std::int16_t offset_x = 0, offset_y = 0;  // screen offset of the centre from the item's hot spot
    std::uint8_t type = 0, size = 0, flat = 0;
    std::uint32_t seed = 0;
    std::shared_ptr<const std::vector<MarkPixel>> pattern{};
};

// Which kinds of marks the settings keep: impact (types 0-2), blood (3-5), casings (6-7).
struct MarkSettings {
    bool impact = false;
    bool blood = false;
    bool casings = false;
};

// What a wound's blood is placed around: the victim's footprint centre at its feet, its chest
// height and the unit direction the blood flies in.
struct WoundCentre {
    WorldPosition centre;
    std::int32_t chest_z = 0;
    double m = 1, l = 0;
};

// A fan of floor drops around the wound centre: count drops within `spread` degrees of its
// direction, 12 to `reach` units out; odd ones splashes of odd_size + 0..4, even ones drops of
// even_size + 0..3.
struct DropFan {
    std::int32_t count = 0, spread = 0, reach = 0, odd_size = 0, even_size = 0;
};

// A fan of wall splashes every `step` degrees from -spread to +spread, each turned by a further
// -5..5 degrees, of size base_size + 0..5.
struct SplashFan {
    std::int32_t spread = 0, step = 0, reach = 0, base_size = 0;
};

class ImpactMarks {
public:
    ImpactMarks();

    // --- Making marks (inside the world's tick) ---
    // A shot of `shot_kind` struck `point`, on `item` (0: none named). Impact class 0 and 1 mark the
    // item (or the floor under the point) where the point is near a visible face; a blast blackens
    // the 24 nearest markable items in reach, all with one seed.
    void on_hit(const World& world, std::uint16_t item, WorldPosition point, std::int32_t shot_kind);
    // Blood of a wound: wall splashes, floor drops and, when fatal, a pool; `gore` makes more.
    void on_wound(const World& world, const Wound& wound, bool gore);
    // Records a mark on `item` centred at the world point; `angle` (radians) turns blood patterns.
    // The seed is the next draw of the random state.
    void add_mark(const Item& item, WorldPosition point, std::uint8_t type, std::int32_t size, bool flat, double angle);
    // A landed casing's mark on the floor under the point, with seed mix(seed); false with no floor.
    // Past 512 casing marks the oldest casing mark goes.
    bool add_casing_mark(const World& world, WorldPosition point, bool shell, std::uint32_t seed);
    // A flat mark on the floor under the point, turned toward the world direction (dx, dy).
    bool mark_floor(const World& world, WorldPosition point, std::uint8_t type, std::int32_t size, double dx, double dy);
    // A wall splash where a ray from `start` along (dx, dy) first meets a wall (a markable item at
    // least 2 steps high spanning start's z) within `reach`, through a face turned to the viewer.
    bool mark_wall(const World& world, WorldPosition start, double dx, double dy, std::int32_t reach, std::int32_t size);
    void scatter_drops(const World& world, const WoundCentre& wound, const DropFan& fan);
    void spray_walls(const World& world, const WoundCentre& wound, const SplashFan& fan);

    // --- Frames (inside the frame composition) ---
    // Drops the marks whose setting is off or whose item is gone, moved, changed or unmarkable;
    // rebuilds the per-item index; rebuilds the tables when the palette changed outside 1-14. No
    // mark may be added or dropped between this and the frame's last draw_item.
    void prepare_frame(const World& world, const Palette& palette, MarkSettings settings);
    // Recolours the pixels of the entry's marks that lie on its opaque pixels inside the surface.
    void draw_item(Surface8& surface, const DrawItem& entry);
    // Whether the entry's frame has an opaque pixel under surface point (x, y).
    bool opaque_at(const DrawItem& entry, std::int32_t x, std::int32_t y);
    // Drops every mark, the index and the masks; keeps the tables, random state and map number.
    void clear();

    const std::deque<Mark>& marks() const { return marks_; }
    const MarkTables& tables() const { return tables_; }
    bool tables_valid() const { return tables_valid_; }
    std::uint32_t random_state() const { return random_; }

private:
    std::uint32_t draw();
    // Clears the marks when the world shows another map.
    void check_map(const World& world);
    void mark_item(const World& world, std::uint16_t id, WorldPosition point, std::uint8_t type, std::int32_t size);
    void mark_blast(const World& world, WorldPosition point, std::int32_t blast_size);
    void drop_oldest_casing_mark();
    void drop_stale(const World& world, MarkSettings settings);
    void blast_wound(const World& world, const WoundCentre& wound, bool gore);
    void plain_wound(const World& world, const WoundCentre& wound, const Wound& w, bool gore);
    const std::vector<std::uint8_t>& mask_of(const ShapeFrame& frame);

    std::deque<Mark> marks_;
    std::unordered_map<std::uint16_t, std::vector<std::uint32_t>> by_item_;
    std::int32_t map_number_ = -1;
    std::uint32_t random_ = 0x9E3779B9u;
    MarkTables tables_{};
    Palette palette_copy_{};
    bool tables_valid_ = false;
    std::unordered_map<const ShapeFrame*, std::vector<std::uint8_t>> frame_masks_;
};

}  // namespace halvrost
