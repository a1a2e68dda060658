#pragma once
// The shape cache: the decoded shapes of one shape archive by 16-bit shape number, decoded on first
// use and kept for the cache's life. Entries that are missing, empty or do not decode are
// remembered as absent; nothing is printed for them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>

#include "gamedata/bytes.h"
#include "gamedata/shape.h"

namespace halvrost {

class FlexArchive;

// How the frame headers of a cache's archive are read.
namespace shape_header_form {
inline constexpr std::int32_t world = 0;   // SHAPES.FLX: each frame starts with 8 ignored bytes
inline constexpr std::int32_t screen = 1;  // GUMPS.FLX: no prefix
}  // namespace shape_header_form

class ShapeCache {
public:
    // The bytes of entry n, absent (or empty) when there is no such entry.
    using EntrySource = std::function<ByteSpan(std::uint64_t n)>;

    // Over an archive that must outlive the cache and every shape it hands out: decoded frames
    // point into the archive's bytes.
    ShapeCache(const FlexArchive& archive, std::int32_t header_form);
    // Over any source of entries whose bytes stay valid as long as the cache.
    ShapeCache(EntrySource entries, std::int32_t header_form);

    // The decoded shape, or null when the entry is missing or empty or does not decode: a frame of
    // invalid size, a frame table or header past the data, or run data that ends before its lines
    // do. One bad frame makes the whole shape absent. The source is asked at most once per number,
    // and the pointer stays valid for the cache's life.
    const Shape* get(std::uint16_t shape);

    // Appends copies of the frames to the shape (line offsets copied, run data shared: the caller
    // keeps those bytes alive as long as the cache) and returns the number of the first one, the
    // frame count before the call; -1 and no change when get gives null. May move that shape's
    // frames, so it is for start-up only, before anything holds a frame pointer.
    int append_frames(std::uint16_t shape, std::span<const ShapeFrame> frames);

private:
    struct NumberHash {
        std::size_t operator()(std::uint16_t n) const;
    };

    std::optional<Shape> decode(std::uint16_t shape) const;

    EntrySource entries_;
    bool no_prefix_;
    // Node-based, so a Shape never moves once made.
    std::unordered_map<std::uint16_t, std::optional<Shape>, NumberHash> shapes_;
};

}  // namespace halvrost
