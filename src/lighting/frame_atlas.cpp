/*
 * Packs frame masks into the atlas shelf by shelf. begin_pack clears the updates of one pack and,
 * after a requested reset, every placement. place then either returns a mask's recorded position
 * or claims space at the cursor and appends the mask's texels as an update. Placements are keyed
 * by the mask's address, so a mask found at a new address is placed and uploaded again.
 */
#include "lighting/frame_atlas.h"

#include "lighting/frame_mask.h"

namespace halvrost {

void FrameAtlas::begin_pack(std::vector<AtlasUpdate>& updates) {
    updates.clear();
    full_ = false;
    if (!reset_pending_) return;
    positions_.clear();
    cursor_x_ = cursor_y_ = row_height_ = 0;
    reset_pending_ = false;
}

std::optional<AtlasPosition> FrameAtlas::place(const FrameMask& mask, std::vector<AtlasUpdate>& updates) {
    // A mask placed earlier since the last reset gives its old position and adds no update,
    // because its texels are already in the atlas.
    if (const auto it = positions_.find(&mask); it != positions_.end()) return it->second;
    constexpr std::int32_t size = LitFrame::kAtlasSize;
    if (mask.width <= 0 || mask.height <= 0 || mask.width > size || mask.height > size) return std::nullopt;
    // The mask does not fit on this shelf, so the cursor moves to a new shelf just under the
    // tallest mask placed on the old one.
    if (cursor_x_ + mask.width > size) {
        cursor_y_ += row_height_;
        cursor_x_ = 0;
        row_height_ = 0;
    }
    // Nothing is recorded for a refused mask. full_ stays set until the next begin_pack.
    if (cursor_y_ + mask.height > size) {
        full_ = true;
        return std::nullopt;
    }
    const AtlasPosition at{cursor_x_, cursor_y_};
    positions_.emplace(&mask, at);
    AtlasUpdate& update = updates.emplace_back();
    update.x = at.x;
    update.y = at.y;
    update.w = mask.width;
    update.h = mask.height;
    atlas_texels(mask, update.pixels);
    cursor_x_ += mask.width;
    if (mask.height > row_height_) row_height_ = mask.height;
    return at;
}

void atlas_texels(const FrameMask& mask, std::vector<std::uint8_t>& out) {
    const std::size_t count = mask.index.size();
    out.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* texel = &out[i * 4];
        texel[0] = mask.index[i] >= 0 ? 255 : 0;
        texel[1] = static_cast<std::uint8_t>(mask.normal_x[i] + 128);
        texel[2] = static_cast<std::uint8_t>(mask.normal_y[i] + 128);
        texel[3] = 255;
    }
}

}  // namespace halvrost
