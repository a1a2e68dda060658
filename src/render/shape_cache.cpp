/*
 * Decodes shape-archive entries on first request and keeps every result in a map keyed by shape
 * number, failures included as empty optionals. get looks in the map and, on a miss, calls decode,
 * which asks the entry source for the bytes and turns any out_of_range or runtime_error from
 * read_shape or a frame's run check into an empty result. append_frames goes through get first, so
 * the shape it extends is decoded and stored before frames are added.
 */
#include "render/shape_cache.h"

#include <stdexcept>
#include <utility>

#include "gamedata/flex_archive.h"
#include "world/item_table.h"

namespace halvrost {

std::size_t ShapeCache::NumberHash::operator()(std::uint16_t n) const { return ItemIdHash{}(n); }

ShapeCache::ShapeCache(const FlexArchive& archive, std::int32_t header_form)
    : ShapeCache([&archive](std::uint64_t n) { return archive.entry(n); }, header_form) {}

ShapeCache::ShapeCache(EntrySource entries, std::int32_t header_form)
    : entries_(std::move(entries)), no_prefix_(header_form == shape_header_form::screen) {}

std::optional<Shape> ShapeCache::decode(std::uint16_t shape) const {
    const ByteSpan bytes = entries_(shape);
    if (bytes.empty()) return std::nullopt;
    // The entries are outside bytes: a shape that fails anywhere ("read past end of data", "shape
    // frame has invalid dimensions") is simply not there.
    try {
        Shape decoded = read_shape(bytes, no_prefix_, false);
        // Checking every frame here means one frame with bad run data fails the whole shape, not
        // just that frame.
        for (const ShapeFrame& frame : decoded.frames) frame.check_runs();
        return decoded;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

const Shape* ShapeCache::get(std::uint16_t shape) {
    auto it = shapes_.find(shape);
    // The decode result is stored even when it is nullopt, which is how a failed number is kept
    // from reaching the source a second time.
    if (it == shapes_.end()) it = shapes_.emplace(shape, decode(shape)).first;
    return it->second ? &*it->second : nullptr;
}

int ShapeCache::append_frames(std::uint16_t shape, std::span<const ShapeFrame> frames) {
    if (!get(shape)) return -1;
    // get has just returned non-null, so this entry exists and its optional holds a shape.
    std::vector<ShapeFrame>& list = shapes_.find(shape)->second->frames;
    // A shape with 4 frames that is given 2 more returns 4, and the new frames are numbers 4 and
    // 5.
    const int first = static_cast<int>(list.size());
    list.insert(list.end(), frames.begin(), frames.end());
    return first;
}

}  // namespace halvrost
