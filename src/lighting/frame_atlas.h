#pragma once
// The placement of frame masks in the graphics back end's atlas: shelves filled left to right,
// top to bottom. A mask is written to the atlas once, the first frame it is seen, and then only
// referenced by its position; when the atlas is full the next pack starts it afresh.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "lighting/lit_frame.h"

namespace halvrost {

struct FrameMask;

struct AtlasPosition {
    std::int32_t x = 0, y = 0;
};

class FrameAtlas {
public:
    // Starts one pack attempt: forgets the updates and the full mark, and when a reset is pending
    // forgets every placement.
    void begin_pack(std::vector<AtlasUpdate>& updates);

    // The mask's position, placing it (and appending its texels to updates) when it is new; none
    // when it cannot be placed: empty, larger than the atlas, or the atlas is full (which sets full).
    std::optional<AtlasPosition> place(const FrameMask& mask, std::vector<AtlasUpdate>& updates);

    // The back end's copy can no longer be trusted: the next pack starts from an empty atlas.
    void request_reset() { reset_pending_ = true; }
    bool reset_pending() const { return reset_pending_; }
    bool full() const { return full_; }
    std::size_t placed_count() const { return positions_.size(); }

private:
    std::unordered_map<const FrameMask*, AtlasPosition> positions_;
    std::int32_t cursor_x_ = 0, cursor_y_ = 0, row_height_ = 0;
    bool reset_pending_ = true;  // the back end starts with nothing in its atlas
    bool full_ = false;
};

// The atlas texels of a mask: red 255 where opaque, green and blue the billboard normal + 128.
void atlas_texels(const FrameMask& mask, std::vector<std::uint8_t>& out);

}  // namespace halvrost
