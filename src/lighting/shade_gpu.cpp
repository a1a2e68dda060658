// Packing a frame for the graphics back end: records, codes, 32-pixel tile lists from the items'
// boxes, and the frame masks new to the atlas; then the back end lights it.

#include <algorithm>
#include <array>
#include <chrono>

#include "lighting/lighting_gpu.h"
#include "lighting/world_lighting.h"
#include "world/item.h"

namespace halvrost {

namespace {

using Clock = std::chrono::steady_clock;

// With more distinct items than this in one tile its lights are not narrowed at all.
constexpr std::size_t max_items_per_tile = 32;

// The pixels one draw-list entry shows in a tile: first and last column and row.
struct EntryPixels {
    // The draw-list index, -1 while the slot is unused.
    std::int32_t entry = -1;
    // Columns and rows within the view, inclusive; top is set by the entry's first pixel found and
    // bottom by the last row seen.
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Writes four floats at at[0..3]; the records below are filled four at a time.
void put4(float* at, float a, float b, float c, float d) {
    at[0] = a;
    at[1] = b;
    at[2] = c;
    at[3] = d;
}

}  // namespace

// Packs the frame for the back end and renders it into out; returns false, leaving the frame to
// the processor path in shade, when the draw list is too long, the atlas cannot hold the frame's
// masks, or the render fails.
bool WorldLighting::shade_gpu(const Surface8& frame, const LightingOptions& options, std::uint32_t* out) {
    // Each entry index must stay below kFirstSpecialCode to be written as a pixel code by
    // pack_codes.
    if (view_.draw_list.size() >= LitFrame::kFirstSpecialCode) return false;
    const Clock::time_point start = Clock::now();
    // A full atlas gets one reset and one more try; if that fails too, another reset is requested
    // for the next frame and this frame goes to the processor.
    bool packed = pack_records();
    if (!packed) {
        atlas_.request_reset();
        packed = pack_records();
    }
    if (!packed) {
        atlas_.request_reset();
        return false;
    }
    lit_.width = view_.width;
    lit_.height = view_.height;
    lit_.view_x = view_.view_x;
    lit_.view_y = view_.view_y;
    lit_.time = static_cast<float>(view_.tick) / 60.0f;
    lit_.screen = frame.pixels.data();
    lit_.options = options;
    // The back end's palette keeps only the colour bytes; the alpha byte is cleared.
    for (std::size_t c = 0; c < 256; ++c) lit_.palette[c] = palette_.packed[c] & 0x00FFFFFFu;
    pack_codes(frame);
    pack_lights();
    // The screen circles are built before the tile lists, which test them.
    build_screen_circles();
    lit_.tiles_x = (view_.width + LitFrame::kTile - 1) / LitFrame::kTile;
    const std::int32_t tiles_down = (view_.height + LitFrame::kTile - 1) / LitFrame::kTile;
    gpu_tiles_.resize(static_cast<std::size_t>(lit_.tiles_x) * static_cast<std::size_t>(tiles_down));
    pool_->run(gpu_tiles_.size(), [&](std::uint64_t tile) {
        const auto across = static_cast<std::uint64_t>(lit_.tiles_x);
        const std::int32_t x0 = static_cast<std::int32_t>(tile % across) * LitFrame::kTile;
        const std::int32_t y0 = static_cast<std::int32_t>(tile / across) * LitFrame::kTile;
        const PixelRect pixels{x0, y0, std::min(x0 + LitFrame::kTile, view_.width),
                               std::min(y0 + LitFrame::kTile, view_.height)};
        // Each tile's lights are narrowed to the bounds item_reach estimates from the entries it
        // shows.
        fill_tile_lists(gpu_tiles_[tile], item_reach(pixels), pixels, options);
    });
    flatten_tiles();
    stats_.packing_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    stats_.most_lights_in_tile = static_cast<std::uint64_t>(lit_.most_lights);
    const bool rendered = gpu_->render(lit_, out);
    const LightingGpuTimings times = gpu_->timings();
    stats_.send_ms = times.send_ms;
    stats_.shade_ms = times.shade_ms;
    stats_.read_ms = times.read_ms;
    // After a failed render the back end's atlas can no longer be trusted.
    if (!rendered) atlas_.request_reset();
    return rendered;
}

// Places every drawn entry's mask and every box mask in the atlas, collecting the uploads in
// lit_.atlas_updates, and writes one record per entry and per box; returns false when the atlas
// ends up full.
bool WorldLighting::pack_records() {
    atlas_.begin_pack(lit_.atlas_updates);
    const std::size_t count = view_.draw_list.size();
    lit_.items.resize(count * LitFrame::kItemFloats);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& entry = view_.draw_list[i];
        const FrameMask& mask = *entry_masks_[i];
        // A mask that could not be placed gets the default position here; the frame is then
        // refused through atlas_.full().
        const AtlasPosition at = atlas_.place(mask, lit_.atlas_updates).value_or(AtlasPosition{});
        const std::uint32_t flags = (view_.billboard[i] != 0 ? LitFrame::kBillboard : 0u) |
                                    (entry.flipped ? LitFrame::kFlipped : 0u) |
                                    (view_.liquid[i] != 0 ? LitFrame::kLiquid : 0u) |
                                    (view_.lying[i] != 0 ? LitFrame::kLying : 0u);
        // An entry record holds four groups of four floats: its bounds, its two heights with flags
        // and item id, its atlas position and mask size, and its screen left and top.
        float* r = &lit_.items[i * LitFrame::kItemFloats];
        put4(r, static_cast<float>(entry.min_x2), static_cast<float>(entry.x2), static_cast<float>(entry.min_y2),
             static_cast<float>(entry.y2));
        put4(r + 4, static_cast<float>(entry.z), static_cast<float>(entry.top_z), static_cast<float>(flags),
             static_cast<float>(entry.item->id));
        put4(r + 8, static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(mask.width),
             static_cast<float>(mask.height));
        put4(r + 12, static_cast<float>(view_.view_x + entry.left), static_cast<float>(view_.view_y + entry.top), 0,
             0);
    }
    // Box records start zeroed, so a box without a placed mask keeps zeros after its bounds; a
    // placed one gets its atlas place, frame offset, a 1 marking the mask, and the character flag.
    lit_.boxes.assign(boxes_.size() * LitFrame::kBoxFloats, 0.0f);
    for (std::size_t b = 0; b < boxes_.size(); ++b) {
        const ShadowBox& box = boxes_[b];
        float* r = &lit_.boxes[b * LitFrame::kBoxFloats];
        put4(r, box.x_min, box.y_min, box.z_min, static_cast<float>(box.item));
        put4(r + 4, box.x_max, box.y_max, box.z_max, box.flipped != 0 ? 1.0f : 0.0f);
        if (box.mask == nullptr) continue;
        const std::optional<AtlasPosition> at = atlas_.place(*box.mask, lit_.atlas_updates);
        if (!at) continue;  // hides with its whole box
        put4(r + 8, static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(box.mask->width),
             static_cast<float>(box.mask->height));
        put4(r + 12, static_cast<float>(box.frame_left), static_cast<float>(box.frame_top), 1.0f,
             box.character != 0 ? 1.0f : 0.0f);
    }
    return !atlas_.full();
}

// Writes one 16-bit code per pixel, rows spread over the pool: drawn over after the capture first,
// then self-lit, then the draw-list index, else kNoItem, the same order shade_lanes tests.
void WorldLighting::pack_codes(const Surface8& frame) {
    const auto width = static_cast<std::size_t>(view_.width);
    lit_.codes.resize(width * static_cast<std::size_t>(view_.height));
    pool_->run(static_cast<std::uint64_t>(view_.height), [&](std::uint64_t y) {
        for (std::size_t pos = y * width; pos < (y + 1) * width; ++pos) {
            std::uint16_t code = LitFrame::kNoItem;
            if (frame.pixels[pos] != view_.screen[pos]) code = LitFrame::kDrawnOver;
            else if (view_.self_lit[pos] != 0) code = LitFrame::kSelfLit;
            else if (view_.pixel_item[pos] >= 0) code = static_cast<std::uint16_t>(view_.pixel_item[pos]);
            lit_.codes[pos] = code;
        }
    });
}

// Writes each frame light as six groups of four floats: position and radius, colour and owner,
// liquid-skip flag and spot_full, spot direction and edge, halo and dim, and area halves; the
// remaining slots are 0.
void WorldLighting::pack_lights() {
    lit_.lights.resize(frame_lights_.size() * LitFrame::kLightFloats);
    for (std::size_t l = 0; l < frame_lights_.size(); ++l) {
        const LightSource& s = frame_lights_[l];
        float* r = &lit_.lights[l * LitFrame::kLightFloats];
        put4(r, s.x, s.y, s.z, s.radius);
        put4(r + 4, s.r, s.g, s.b, static_cast<float>(s.owner));
        put4(r + 8, 0, 0, s.skip_liquids != 0 ? 1.0f : 0.0f, s.spot_full);
        put4(r + 12, s.spot_x, s.spot_y, s.spot_z, s.spot_edge);
        put4(r + 16, s.halo_radius, s.halo_strength, s.dim, 0);
        put4(r + 20, s.area_half_x, s.area_half_y, 0, 0);
    }
}

// Estimates the lighting-space bounds of what a tile shows from each shown entry's pixel box in
// the tile; past max_items_per_tile distinct entries it gives up with everywhere, and with no item
// pixel it gives nowhere.
WorldLighting::TileReach WorldLighting::item_reach(const PixelRect& pixels) const {
    const auto [x0, y0, x1, y1] = pixels;
    std::array<EntryPixels, max_items_per_tile> shown{};
    std::size_t count = 0;
    TileReach reach;
    EntryPixels* seen = nullptr;  // the entry of the pixel before: rows show runs of one item
    for (std::int32_t y = y0; y < y1; ++y)
        for (std::int32_t x = x0; x < x1; ++x) {
            const std::int32_t i = view_.pixel_item[static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.width) +
                                                    static_cast<std::size_t>(x)];
            if (i < 0) continue;
            // Consecutive pixels of the same entry reuse seen and skip the search; a new entry
            // starts its box at this pixel and needs no widening.
            if (seen == nullptr || seen->entry != i) {
                const auto end = shown.begin() + static_cast<std::ptrdiff_t>(count);
                seen = std::find_if(shown.begin(), end, [i](const EntryPixels& e) { return e.entry == i; });
                if (seen == end) {
                    if (count == max_items_per_tile) {
                        reach.kind = TileReach::everywhere;
                        return reach;
                    }
                    shown[count++] = {i, x, x, y, y};
                    continue;
                }
            }
            seen->left = std::min(seen->left, x);
            seen->right = std::max(seen->right, x);
            seen->bottom = y;
        }
    bool any = false;
    const double k = lighting_k;
    // For each entry, near and far bound the ray parameter s = x + y of its visible points around
    // c, the half sum of its four bounds; billboards stay at c.
    for (std::size_t j = 0; j < count; ++j) {
        const EntryPixels& e = shown[j];
        const auto i = static_cast<std::size_t>(e.entry);
        const DrawItem& entry = view_.draw_list[i];
        const double dl = 4.0 * (view_.view_x + e.left + 0.5), dr = 4.0 * (view_.view_x + e.right + 0.5);
        const double syt = view_.view_y + e.top + 0.5, syb = view_.view_y + e.bottom + 0.5;
        const double ax = entry.min_x2, ay = entry.x2, az = entry.min_y2, aw = entry.y2;
        const double c = (ax + ay + az + aw) / 2.0;
        double near = c, far = c;
        if (view_.billboard[i] == 0) {
            // far is the least of three caps but not below c; near is the greatest of three
            // floors, lowered by 24, but not above c. Lying items take both from top_z over the
            // rows they cover.
            far = std::max(std::min({2 * ay - dl, 2 * aw + dr, 8.0 * (entry.top_z + syb)}), c);
            near = std::min(std::max({2 * ax - dr, 2 * az + dl, 8.0 * (entry.z + syt)}) - 24.0, c);
            if (view_.lying[i] != 0) {
                near = std::min(8.0 * (entry.top_z + syt), near);
                far = std::max(8.0 * (entry.top_z + syb), c);
            }
        }
        // A point at parameter s under screen x sx and y sy lies at x = (s + 4sx) / 2, y = (s -
        // 4sx) / 2, z = (s / 8 - sy) x lighting_k, so the low corner takes near, the left edge for
        // x, the right edge for y and the bottom row for z, and the high corner the opposite; with
        // s = 10 and 4sx = 2, x = 6 and y = 4.
        take_in(reach.bounds, any,
                {static_cast<float>((near + dl) / 2), static_cast<float>((near - dr) / 2),
                 static_cast<float>((near / 8 - syb) * k)});
        take_in(reach.bounds, any,
                {static_cast<float>((far + dr) / 2), static_cast<float>((far - dl) / 2),
                 static_cast<float>((far / 8 - syt) * k)});
    }
    reach.kind = any ? TileReach::bounded : TileReach::nowhere;
    return reach;
}

// Lays out lit_.tiles as kTileHeader ints per tile followed by each tile's body in turn, every
// offset an index into lit_.tiles.
void WorldLighting::flatten_tiles() {
    std::vector<std::int32_t>& out = lit_.tiles;
    out.assign(gpu_tiles_.size() * LitFrame::kTileHeader, 0);
    const auto append = [&out](const std::vector<std::uint32_t>& list) {
        for (const std::uint32_t v : list) out.push_back(static_cast<std::int32_t>(v));
    };
    lit_.most_lights = 0;
    for (std::size_t t = 0; t < gpu_tiles_.size(); ++t) {
        const TileLists& lists = gpu_tiles_[t];
        const auto lights = static_cast<std::int32_t>(lists.lights.size());
        const auto first_light = static_cast<std::int32_t>(out.size());
        // The body holds kLightEntry ints per light, then halos, puffs and boxes; first_box turns
        // each light's box range into an absolute index.
        const std::int32_t first_halo = first_light + lights * LitFrame::kLightEntry;
        const auto first_puff = first_halo + static_cast<std::int32_t>(lists.halos.size());
        const auto first_box = first_puff + static_cast<std::int32_t>(lists.puffs.size());
        std::int32_t* header = &out[t * LitFrame::kTileHeader];
        header[0] = first_light;
        header[1] = lights;
        header[2] = first_halo;
        header[3] = static_cast<std::int32_t>(lists.halos.size());
        header[4] = first_puff;
        header[5] = static_cast<std::int32_t>(lists.puffs.size());
        lit_.most_lights = std::max(lit_.most_lights, lights);
        for (std::size_t j = 0; j < lists.lights.size(); ++j) {
            // With box_ends {2, 5}, light 0 gets 2 boxes from first_box and light 1 gets 3 from
            // first_box + 2.
            const std::uint32_t from = j == 0 ? 0u : lists.box_ends[j - 1];
            out.push_back(static_cast<std::int32_t>(lists.lights[j]));
            out.push_back(first_box + static_cast<std::int32_t>(from));
            out.push_back(static_cast<std::int32_t>(lists.box_ends[j] - from));
        }
        append(lists.halos);
        append(lists.puffs);
        append(lists.boxes);
    }
    // Puff records come last, each ending with the offset and count of its light list, appended to
    // lit_.tiles after all tile bodies.
    lit_.puffs.resize(puffs_.size() * LitFrame::kPuffFloats);
    for (std::size_t p = 0; p < puffs_.size(); ++p) {
        const SmokePuff& puff = puffs_[p];
        float* r = &lit_.puffs[p * LitFrame::kPuffFloats];
        put4(r, puff.x, puff.y, puff.z, puff.radius);
        put4(r + 4, puff.density, puff.heat, puff.albedo, puff.seed);
        put4(r + 8, puff.age, puff.feature, puff.steam, 0);
        put4(r + 12, static_cast<float>(out.size()), static_cast<float>(puff_lights_[p].size()), 0, 0);
        append(puff_lights_[p]);
    }
}

}  // namespace halvrost
