/*
 * Keeps the list of marks and paints them. The add functions turn an item and a world point into a
 * Mark that records the item's pose, a pixel offset from the item's screen position and a pattern
 * built from a seed drawn from the shared random state. Each frame, prepare_frame first drops
 * marks that no longer apply, then rebuilds the item-to-index map and, when the palette changed,
 * the colour tables. draw_item relies on that map, so marks must not change between the two calls.
 * Drawing recolours only pixels the item's frame covers, using opacity masks cached per frame
 * until clear.
 */
#include "render/effects/impact_marks.h"

#include <algorithm>

#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "render/draw_item.h"
#include "render/effects/effect_random.h"
#include "render/effects/mark_items.h"
#include "render/effects/screen_angle.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {
namespace {

inline constexpr std::uint32_t initial_random = 0x9E3779B9u;

bool is_casing_mark(const Mark& mark) { return mark.type == mark_type::brass || mark.type == mark_type::shell; }

// Relies on the type ordering: types up to blast are impact marks, those up to pool are blood, the
// rest are casings.
bool setting_keeps(const Mark& mark, MarkSettings settings) {
    if (mark.type <= mark_type::blast) return settings.impact;
    if (mark.type <= mark_type::pool) return settings.blood;
    return settings.casings;
}

// Whether the item still stands in the pose it was marked in.
bool in_marked_pose(const Mark& mark, const Item& item) {
    // The flipped flag is compared masked, exactly as add_mark stored it.
    return item.shape == mark.shape && item.frame == mark.frame && item.x == mark.x && item.y == mark.y &&
           item.z == mark.z && (item.flags & item_flag::flipped) == mark.flipped;
}

// Whether the entry's frame, through its mask, is opaque under surface point (x, y).
bool mask_has(const DrawItem& entry, const std::vector<std::uint8_t>& mask, std::int32_t x, std::int32_t y) {
    // As in picking: a flipped frame's column c lies at right - 1 - c.
    const std::int32_t column = entry.flipped ? entry.right - 1 - x : x - entry.left;
    // Pixels outside the frame count as transparent, so marks never paint past the sprite.
    const std::int32_t row = y - entry.top;
    const ShapeFrame& frame = *entry.frame;
    if (column < 0 || row < 0 || column >= frame.width || row >= frame.height) return false;
    return mask[static_cast<std::size_t>(row) * frame.width + column] != 0;
}

}  // namespace

ImpactMarks::ImpactMarks() : random_(initial_random) {}

// Advances the state and returns the new value, so a mark's seed is mix of the state before the
// call.
std::uint32_t ImpactMarks::draw() { return random_ = mix(random_); }

// map_number_ starts at -1, so the first call records the map.
void ImpactMarks::check_map(const World& world) {
    if (map_number_ == world.map) return;
    clear();
    map_number_ = world.map;
}

void ImpactMarks::clear() {
    marks_.clear();
    by_item_.clear();
    frame_masks_.clear();
}

void ImpactMarks::add_mark(const Item& item, WorldPosition point, std::uint8_t type, std::int32_t size, bool flat,
                           double angle) {
    Mark mark{.item = item.id, .shape = item.shape, .frame = item.frame,
              .flipped = static_cast<std::uint16_t>(item.flags & item_flag::flipped), .x = item.x, .y = item.y,
              .z = item.z, .type = type, .size = static_cast<std::uint8_t>(size), .flat = flat ? std::uint8_t{1} : std::uint8_t{0}};
    // Both the point and the item's origin go through the same projection, (x - y) / 2 across and
    // (x + y) / 4 - z down. The difference is the pixel offset. Example: item at (0, 0, 0) and
    // point (8, 4, 2) give offset (2, 1).
    mark.offset_x = static_cast<std::int16_t>(((point.x - point.y) >> 1) - ((item.x - item.y) >> 1));
    mark.offset_y = static_cast<std::int16_t>(((point.x + point.y) >> 2) + item.z - ((item.x + item.y) >> 2) - point.z);
    mark.seed = draw();
    mark.pattern = std::make_shared<const std::vector<MarkPixel>>(generate_mark_pattern(type, size, flat, mark.seed, angle));
    marks_.push_back(std::move(mark));
    while (marks_.size() > max_marks) marks_.pop_front();
}

bool ImpactMarks::add_casing_mark(const World& world, WorldPosition point, bool shell, std::uint32_t seed) {
    check_map(world);
    const std::optional<MarkFloor> floor = find_mark_floor(world, point);
    if (!floor) return false;
    // At 512 or more casing marks, the oldest casing goes first, so casing marks stay at most 512.
    if (std::count_if(marks_.begin(), marks_.end(), is_casing_mark) >= static_cast<std::ptrdiff_t>(max_casing_marks))
        drop_oldest_casing_mark();
    // Seeding the state makes the mark's seed mix(seed) and leaves the shared state at that value
    // afterwards.
    random_ = seed;
    const std::uint8_t type = shell ? mark_type::shell : mark_type::brass;
    add_mark(*world.find_item(floor->item), {point.x, point.y, floor->top}, type, 1, true, 0);
    return true;
}

void ImpactMarks::drop_oldest_casing_mark() {
    const auto oldest = std::find_if(marks_.begin(), marks_.end(), is_casing_mark);
    if (oldest != marks_.end()) marks_.erase(oldest);
}

bool ImpactMarks::mark_floor(const World& world, WorldPosition point, std::uint8_t type, std::int32_t size, double dx,
                             double dy) {
    const std::optional<MarkFloor> floor = find_mark_floor(world, point);
    if (!floor) return false;
    // The world direction becomes a screen angle so the pattern turns to match the view.
    add_mark(*world.find_item(floor->item), {point.x, point.y, floor->top}, type, size, true, flat_screen_angle(dx, dy));
    return true;
}

void ImpactMarks::prepare_frame(const World& world, const Palette& palette, MarkSettings settings) {
    check_map(world);
    drop_stale(world, settings);
    by_item_.clear();
    // The index is built after pruning, so its positions point into the pruned deque. Any later
    // push or pop would shift them.
    for (std::uint32_t i = 0; i < marks_.size(); ++i) by_item_[marks_[i].item].push_back(i);
    // The tables are rebuilt only when the palette differs outside its cycling entries.
    if (tables_valid_ && same_outside_cycling(palette, palette_copy_)) return;
    tables_ = build_mark_tables(palette);
    palette_copy_ = palette;
    tables_valid_ = true;
}

void ImpactMarks::drop_stale(const World& world, MarkSettings settings) {
    std::erase_if(marks_, [&](const Mark& mark) {
        if (!setting_keeps(mark, settings)) return true;
        const Item* item = world.find_item(mark.item);
        return !item || !in_marked_pose(mark, *item) || !can_hold_marks(world, *item);
    });
}

void ImpactMarks::draw_item(Surface8& surface, const DrawItem& entry) {
    // Nothing is drawn until a prepare_frame has built the tables.
    if (!tables_valid_ || !entry.item || !entry.frame) return;
    const auto found = by_item_.find(entry.item->id);
    if (found == by_item_.end()) return;
    const std::vector<std::uint8_t>& mask = mask_of(*entry.frame);
    for (const std::uint32_t index : found->second) {
        const Mark& mark = marks_[index];
        // The pose is checked again because the entry may show another frame than at prepare time.
        if (!in_marked_pose(mark, *entry.item) || !mark.pattern) continue;
        const std::int32_t cx = entry.screen_x + mark.offset_x;
        const std::int32_t cy = entry.screen_y + mark.offset_y;
        for (const MarkPixel& p : *mark.pattern) {
            const std::int32_t px = cx + p.dx;
            const std::int32_t py = cy + p.dy;
            if (px < 0 || py < 0 || px >= surface.width || py >= surface.height || !mask_has(entry, mask, px, py)) continue;
            std::uint8_t& pixel = surface.pixels[static_cast<std::size_t>(py) * surface.width + px];
            // Each pattern pixel's code selects a table that maps the current palette index to its
            // recoloured index.
            pixel = tables_[p.code][pixel];
        }
    }
}

// Built on first use for each frame address. A pixel is opaque (1) where pixel_at is non-negative.
const std::vector<std::uint8_t>& ImpactMarks::mask_of(const ShapeFrame& frame) {
    const auto [it, added] = frame_masks_.try_emplace(&frame);
    if (added) {
        it->second.resize(static_cast<std::size_t>(frame.width) * frame.height);
        for (std::int32_t y = 0; y < frame.height; ++y)
            for (std::int32_t x = 0; x < frame.width; ++x)
                it->second[static_cast<std::size_t>(y) * frame.width + x] = frame.pixel_at(x, y) >= 0 ? 1 : 0;
    }
    return it->second;
}

bool ImpactMarks::opaque_at(const DrawItem& entry, std::int32_t x, std::int32_t y) {
    return entry.frame && mask_has(entry, mask_of(*entry.frame), x, y);
}

}  // namespace halvrost
