// Glob entries and their expansion into transient items around a glob egg.
#include <algorithm>

#include "world/glob.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t cell_corner_mask = ~((1 << cell_shift) - 1);
constexpr std::uint16_t glob_item_flags = item_flag::from_glob | item_flag::transient;

// Margins around the view, in screen units, within which a glob counts as near the screen.
constexpr std::int32_t near_left = 375, near_right = 504, near_top = 255, near_bottom = 410;

}  // namespace

std::vector<GlobItem> read_glob(const FlexArchive& archive, std::uint16_t n) {
    const ByteSpan entry = archive.entry(n);
    if (entry.size() < 2) return {};
    ByteReader reader(entry);
    const std::uint16_t count = reader.u16();
    std::vector<GlobItem> glob;
    glob.reserve(std::min<std::size_t>(count, reader.remaining() / 6 + 1));
    for (std::uint16_t i = 0; i < count; ++i) {
        GlobItem item;
        item.x = reader.u8();
        item.y = reader.u8();
        item.z = reader.u8();
        item.shape = reader.u16();
        item.frame = reader.u8();
        glob.push_back(item);
    }
    return glob;
}

GlobPlacement glob_placement(std::int32_t egg_x, std::int32_t egg_y, std::int32_t egg_z, const GlobItem& item) {
    return {(egg_x & cell_corner_mask) | (2 * item.x) | 1, (egg_y & cell_corner_mask) | (2 * item.y) | 1,
            (egg_z + item.z) & 0xFF, item.shape, item.frame};
}

std::vector<GlobPlacement> glob_keys(const FlexArchive& archive, const Item& egg) {
    if (egg.quality == 0) return {};
    std::vector<GlobItem> glob;
    try {
        glob = read_glob(archive, egg.quality);
    } catch (const ReadPastEnd&) {
        return {};
    }
    std::vector<GlobPlacement> placements;
    placements.reserve(glob.size());
    for (const GlobItem& item : glob) placements.push_back(glob_placement(egg.x, egg.y, egg.z, item));
    return placements;
}

unsigned World::expand_glob(const FlexArchive& archive, std::uint16_t id) {
    const Item* egg = find_item(id);
    if (!egg || shape_family(egg->shape) != family::glob_egg || egg->quality == 0) return 0;

    // Screen position of the egg cell's corner, in the 16-bit arithmetic of the view.
    const auto gx = static_cast<std::int16_t>(egg->x & cell_corner_mask);
    const auto gy = static_cast<std::int16_t>(egg->y & cell_corner_mask);
    const auto sx = static_cast<std::int16_t>(gx / 2 - gy / 2);
    const auto sy = static_cast<std::int16_t>(gx / 4 + gy / 4);
    const bool near_screen = snap_x - near_left <= sx && sx <= snap_x + view_max_x + near_right &&
                             snap_y - near_top <= sy && sy <= snap_y + view_max_y + near_bottom;
    in_expansion = near_screen ? 0 : 1;

    unsigned made = 0;
    const std::size_t held_before = held.size();
    std::uint16_t item_id = 0;
    try {
        for (const GlobPlacement& place : glob_keys(archive, *egg)) {
            item_id = create_item(place.shape, place.frame);
            if (item_id == 0) continue;
            place_held(place.x, place.y, place.z);
            if (Item* item = find_item(item_id)) item->flags |= glob_item_flags;
            item_id = 0;
            ++made;
        }
    } catch (const ItemTableFull&) {
        // A glob that asks for too many items stops there, and the camera move that expands it
        // still finishes.
    } catch (...) {
        // A script error raised through a hook belongs to the caller; the item it interrupted, held
        // and not yet placed, goes.
        in_expansion = 0;
        if (held.size() > held_before) item_id = held.back();
        if (const Item* item = find_item(item_id); item && item->has(item_flag::held)) destroy_item(item_id);
        throw;
    }
    in_expansion = 0;
    return made;
}

}  // namespace halvrost
