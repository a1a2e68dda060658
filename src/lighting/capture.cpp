// Capture of the drawn view: the copies and per-item flags, the items just outside the view, the
// liquid patches, and which item each pixel shows.

#include <algorithm>
#include <chrono>

#include "lighting/item_footprint.h"
#include "lighting/light_shapes.h"
#include "lighting/lighting_space.h"
#include "lighting/world_lighting.h"
#include "render/collect_draw_items.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Draw items this far outside the view can still light it.
constexpr std::int32_t off_view_margin = 480;

// Whether a box in doubled units lies in the window around the view that liquids and smoke-free
// boxes are looked for in: widened by 900 doubled units, and 256 rows further down.
bool in_search_window(const CapturedView& view, double x_min, double y_min, double x_max, double y_max) {
    // Projects the box onto the two screen directions: x - y runs across the picture and x + y
    // runs down it, and each range's two ends come from opposite corners of the box.
    const double diff_low = x_min - y_max, diff_high = x_max - y_min;
    const double sum_low = x_min + y_min, sum_high = x_max + y_max;
    // The view's edges in the same units, where a screen column is 4 units of x - y and a row is 8
    // units of x + y. With view_x 100 and width 640, left is -500 and right is 3860.
    const double left = 4.0 * view.view_x - 900.0, right = 4.0 * (view.view_x + view.width) + 900.0;
    const double top = 8.0 * view.view_y - 900.0, bottom = 8.0 * (view.view_y + view.height + 256) + 900.0;
    return diff_high >= left && diff_low <= right && sum_high >= top && sum_low <= bottom;
}

// Shapes near which weapons give no smoke.
bool is_smoke_free_shape(std::uint16_t shape) {
    constexpr std::uint16_t shapes[] = {937, 1273, 1274, 1275, 1277, 1297, 1298};
    return std::find(std::begin(shapes), std::end(shapes), shape) != std::end(shapes);
}

// An entry whose right or bottom edge is at 0 or less, or whose left or top edge is at or past the
// picture's size, lies wholly outside.
bool meets_view(const DrawItem& entry, std::int32_t width, std::int32_t height) {
    return entry.right > 0 && entry.bottom > 0 && entry.left < width && entry.top < height;
}

}  // namespace

// Fills view_ for one frame and returns the milliseconds spent, which are also stored in stats_.
// The order of steps matters: classify_entries sets entry_masks_ and table_lit, which
// find_pixel_items reads, and pixel_item and self_lit are reset first because painting writes only
// the pixels that are covered.
double WorldLighting::capture(const World& world, const std::vector<DrawItem>& list, const Surface8& picture,
                              std::int32_t view_x, std::int32_t view_y, const Palette& palette,
                              const LightingOptions& options, std::uint32_t tick) {
    const auto start = std::chrono::steady_clock::now();
    view_.draw_list = list;
    view_.view_x = view_x;
    view_.view_y = view_y;
    view_.width = picture.width;
    view_.height = picture.height;
    view_.tick = tick;
    std::erase_if(flashes_, [tick](const Flash& flash) { return tick - flash.birth >= flash.life; });
    view_.screen = picture.pixels;
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // The copied pixels are cut or padded to width * height, so the screen always matches the size
    // of the per-pixel arrays.
    view_.screen.resize(pixels);
    view_.pixel_item.assign(pixels, -1);
    view_.self_lit.assign(pixels, 0);
    palette_.rebuild(palette);
    classify_entries(world, options);
    collect_off_view_items(world);
    // When a feature is off its list is emptied, so nothing from an earlier capture stays in use.
    if (options.liquids != 0)
        collect_liquid_patches(world);
    else
        liquid_patches_.clear();
    if (options.volumetric_smoke != 0)
        collect_smoke_free_boxes(world);
    else
        smoke_free_.clear();
    find_pixel_items();
    if (options.volumetric_smoke != 0)
        update_effect_smoke();
    else
        particles_.clear();
    stats_.capture_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return stats_.capture_ms;
}

// Refills one flag per draw-list entry, so every array matches the list's size. It also keeps a
// pointer to each entry's frame mask for paint_band to use.
void WorldLighting::classify_entries(const World& world, const LightingOptions& options) {
    const std::size_t count = view_.draw_list.size();
    view_.billboard.assign(count, 0);
    view_.lying.assign(count, 0);
    view_.liquid.assign(count, 0);
    view_.table_lit.assign(count, 0);
    entry_masks_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& entry = view_.draw_list[i];
        const Item& item = *entry.item;
        const ShapeInfo* info = world.shape_info(item.shape);
        const FrameMask& mask = frame_mask(*entry.frame);
        entry_masks_[i] = &mask;
        const bool effect = item.effect != 0;
        if (options.light_shapes != 0 && !effect) {
            const LightShape* row = find_light_shape(item.shape, item.frame);
            view_.table_lit[i] = row != nullptr && row->self_lit;
        }
        // An item is a billboard when its id is an NPC's or its shape info has bit 0x200000 set;
        // lying and liquid both require this to be false.
        const bool billboard = is_npc_id(item.id) || (info != nullptr && (info->flags & 0x200000u) != 0);
        view_.billboard[i] = billboard;
        // Truncates toward zero: the box sum can be negative.
        const std::int32_t box_width = (entry.x2 + entry.y2 - entry.min_x2 - entry.min_y2) / 4 + 8;
        // A lying item has a footprint height of at most 1 and a frame at most three quarters as
        // tall as it is wide, and wider than its box. A 40 by 30 frame passes the ratio test
        // because 120 <= 120, and a box sum of 40 gives a box width of 18.
        view_.lying[i] = !billboard && info != nullptr && info->footprint_z <= 1 &&
                         mask.height * 4 <= mask.width * 3 && mask.width > box_width;
        view_.liquid[i] = options.liquids != 0 && !billboard && !effect && is_liquid_shape(item.shape);
    }
}

// Entries already overlapping the view are dropped. frame_mask is called for each remaining entry
// and its result discarded, so that work is done during capture.
void WorldLighting::collect_off_view_items(const World& world) {
    view_.off_view = collect_draw_items(world, *shapes_, {view_.view_x, view_.view_y}, view_.width, view_.height,
                                        off_view_margin);
    std::erase_if(view_.off_view, [&](const DrawItem& entry) { return meets_view(entry, view_.width, view_.height); });
    for (const DrawItem& entry : view_.off_view) frame_mask(*entry.frame);
}

// Keeps free-standing, visible, non-effect liquids with a nonzero footprint near the view. Each
// one becomes a flat patch at the item's top, with a flag for steaming shapes.
void WorldLighting::collect_liquid_patches(const World& world) {
    liquid_patches_.clear();
    const std::uint32_t limit = world.ids().id_scan_limit();
    for (std::uint32_t id = 1; id < limit; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        if (item == nullptr || !is_liquid_shape(item->shape)) continue;
        if (item->parked != 0 || item->parent != 0 || item->effect != 0) continue;
        if (item->has(item_flag::contained) || item->has(item_flag::invisible)) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        if (info == nullptr || info->footprint_x == 0 || info->footprint_y == 0) continue;
        const ItemFootprint foot = item_footprint(*item, *info);
        if (!in_search_window(view_, foot.x_min, foot.y_min, foot.x_max, foot.y_max)) continue;
        // For example, z 16 with a footprint height of 1 gives a top of 24 * lighting_k.
        const auto top = static_cast<float>((item->z + info->footprint_z * 8) * lighting_k);
        liquid_patches_.push_back({foot.x_min, foot.y_min, top, foot.x_max, foot.y_max, top,
                                   static_cast<std::uint8_t>(is_steaming_liquid_shape(item->shape))});
    }
}

// Unlike the liquid scan, each box spans the item's full height, and effect and invisible items
// are kept.
void WorldLighting::collect_smoke_free_boxes(const World& world) {
    smoke_free_.clear();
    const std::uint32_t limit = world.ids().id_scan_limit();
    for (std::uint32_t id = 1; id < limit; ++id) {
        const Item* item = world.find_item(static_cast<std::uint16_t>(id));
        if (item == nullptr || !is_smoke_free_shape(item->shape)) continue;
        if (item->parked != 0 || item->parent != 0 || item->has(item_flag::contained)) continue;
        const ShapeInfo* info = world.shape_info(item->shape);
        if (info == nullptr) continue;
        const ItemFootprint foot = item_footprint(*item, *info);
        if (!in_search_window(view_, foot.x_min, foot.y_min, foot.x_max, foot.y_max)) continue;
        smoke_free_.push_back({foot.x_min, foot.y_min, static_cast<float>(item->z * lighting_k), foot.x_max,
                               foot.y_max, static_cast<float>((item->z + info->footprint_z * 8) * lighting_k)});
    }
}

// At most 2 * workers + 2 bands are used, and never more bands than rows; the bands do not
// overlap, so no two workers write the same row. With height 480 and 4 workers there are 10 bands
// of 48 rows. A height of 0 makes no bands, so the division never runs.
void WorldLighting::find_pixel_items() {
    const std::int32_t height = view_.height;
    const auto bands = static_cast<std::int32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(height, 0)), 2 * pool_->worker_count() + 2));
    pool_->run(static_cast<std::uint64_t>(bands), [&](std::uint64_t band) {
        // b * height is computed in 64 bits so it cannot overflow before the division.
        const auto b = static_cast<std::int64_t>(band);
        paint_band(static_cast<std::int32_t>(b * height / bands), static_cast<std::int32_t>((b + 1) * height / bands));
    });
}

// Walks the draw list in order, so a later entry's pixels replace an earlier one's. Effects only
// mark pixels as self-lit and claim none. Other items claim the pixel and set self_lit again,
// which clears any mark an earlier effect left there.
void WorldLighting::paint_band(std::int32_t row_begin, std::int32_t row_end) {
    const std::int32_t width = view_.width;
    for (std::size_t i = 0; i < view_.draw_list.size(); ++i) {
        const DrawItem& entry = view_.draw_list[i];
        if (entry.bottom <= row_begin || entry.top >= row_end) continue;
        const FrameMask& mask = *entry_masks_[i];
        const bool effect = entry.item->effect != 0;
        if (!effect && (entry.shape_flags & 0x800u) != 0) continue;  // translucent: the item behind shows
        const bool table_lit = view_.table_lit[i] != 0;
        const auto item = static_cast<std::int32_t>(i);
        // The frame columns that land inside the picture.
        const std::int32_t inside_first = std::max(0, -entry.left);
        // With left at -5, a 20-column frame and a 640-wide picture, columns 5 to 19 are painted;
        // with left at 630, only columns 0 to 9 are.
        const std::int32_t inside_end = std::min(mask.width, width - entry.left);
        const std::int32_t first = std::max(row_begin, entry.top);
        const std::int32_t last = std::min({row_end, entry.top + mask.height, view_.height});
        for (std::int32_t y = first; y < last; ++y) {
            const std::int16_t* row = mask.row_of(y - entry.top);
            // Mirrored, screen column x shows frame column width - 1 - x.
            const std::int16_t* colours = entry.flipped ? row + mask.width - 1 : row;
            const std::ptrdiff_t step = entry.flipped ? -1 : 1;
            // The row pointers are offset by the frame's left edge, so index x addresses screen
            // column left + x.
            const std::ptrdiff_t row_start = static_cast<std::ptrdiff_t>(y) * width + entry.left;
            std::int32_t* items = view_.pixel_item.data() + row_start;
            std::uint8_t* lit = view_.self_lit.data() + row_start;
            for (std::int32_t x = inside_first; x < inside_end; ++x) {
                const std::int32_t colour = colours[step * x];
                // A negative colour is a transparent frame pixel and leaves the screen pixel
                // unchanged.
                if (colour < 0) continue;
                if (effect) {
                    lit[x] = 1;
                    continue;
                }
                items[x] = item;
                // A pixel counts as self-lit only for table-lit entries and only where the palette
                // colour's luminance is at least 0.62.
                lit[x] = table_lit && palette_.luminance[static_cast<std::size_t>(colour)] >= 0.62f;
            }
        }
    }
}

}  // namespace halvrost
