#pragma once
// The records of the view's display list: one DrawItem per drawn world item or extra sprite, the
// counters of one build, and what an effect adds to the view or hides from it.
//
// Units: screen values are pixels of the view's surface; x2, y2 and min_x2, min_y2 are world x and
// y doubled; z and top_z are world heights. An item's position is its box corner with the largest
// x and y and the lowest z.

#include <cstdint>
#include <utility>
#include <vector>

namespace halvrost {

struct Item;
struct ShapeFrame;

// The screen position of the surface's top-left corner.
struct ViewOrigin {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct DrawItem {
    const Item* item = nullptr;          // for an extra sprite, its owner record
    const ShapeFrame* frame = nullptr;   // inside a Shape held by the ShapeCache
    std::int32_t screen_x = 0;           // where the frame's hot spot lands
    std::int32_t screen_y = 0;
    bool flipped = false;                // drawn mirrored
    std::int32_t x2 = 0, y2 = 0, z = 0;  // the item's position
    std::int32_t min_x2 = 0, min_y2 = 0, top_z = 0;  // the far edges and top of its box
    // The frame's screen box: left and top inclusive, right and bottom exclusive.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t corner_x = 0;     // screen x of the box corner at minimum x and maximum y
    std::uint32_t shape_flags = 0; // ShapeInfo flags; 0 for extra sprites and shapes without one
};

// Counters of one display-list build; a build resets them all first.
struct RenderStats {
    std::uint64_t entries = 0;  // world items and extra sprites collected
    std::uint64_t drawn = 0;    // entries emitted in painter's order
    std::uint64_t missing = 0;  // world items whose shape or frame the cache lacks
    std::uint64_t cycles = 0;   // ordering cycles broken
    // More overlapping sprites than the paint order can weigh pair by pair: drawn in start order
    // (lowest first, then nearest the far corner) instead.
    bool too_crowded = false;
    // The first cycles met, as (entry emitted early, entry it should have waited for).
    std::vector<std::pair<const Item*, const Item*>> cycle_pairs{};
};

inline constexpr std::size_t max_cycle_pairs = 12;

// A sprite an effect adds to the view, with its own box.
struct ExtraSprite {
    const Item* owner = nullptr;  // kept by the effect, not in the World; carries the id
    const ShapeFrame* frame = nullptr;
    bool flipped = false;
    std::int32_t x2 = 0, y2 = 0, z = 0;
    std::int32_t min_x2 = 0, min_y2 = 0, top_z = 0;
};

struct ViewExtras {
    std::vector<ExtraSprite> sprites{};
    std::vector<std::uint16_t> hidden{};  // item ids not to draw, sorted ascending
};

}  // namespace halvrost
