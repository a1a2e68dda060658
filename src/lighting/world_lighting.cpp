/*
 * Holds the lighting object's cache hashes, its construction, the frame-mask cache and two edits
 * of the captured view. Frames are keyed by address and items by id.
 */
#include "lighting/world_lighting.h"

#include <cstring>

#include "render/shape_cache.h"

namespace halvrost {

std::size_t WorldLighting::FramePointerHash::operator()(const ShapeFrame* frame) const {
    // FNV-1a over the pointer's 8 bytes, low byte first.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(frame));
    std::uint64_t hash = 14695981039346656037ull;
    for (int byte = 0; byte < 8; ++byte) hash = (hash ^ ((bits >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

std::size_t WorldLighting::ItemIdHash::operator()(std::uint16_t id) const {
    // FNV-1a over the id's two bytes, low byte first.
    std::uint64_t hash = 14695981039346656037ull;
    for (int byte = 0; byte < 2; ++byte) hash = (hash ^ ((id >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

WorldLighting::WorldLighting(ShapeCache& shapes, std::size_t workers)
    : shapes_(&shapes),
      quality_(lighting_quality_params(lighting_quality_medium)),
      pool_(std::make_unique<Pool>(workers)),
      gamma_(make_gamma_table()) {}

WorldLighting::~WorldLighting() = default;

// Each ShapeFrame object, told apart by address, gets one mask, built on its first call. The
// unique_ptr keeps the mask in place when the map rehashes, so returned references stay valid.
const FrameMask& WorldLighting::frame_mask(const ShapeFrame& frame) {
    auto [it, added] = frame_masks_.try_emplace(&frame);
    if (added) it->second = std::make_unique<FrameMask>(build_frame_mask(frame));
    return *it->second;
}

void WorldLighting::reset_captured_size() {
    // A size of 0 by 0 matches no nonzero frame, so shade's size check fails until the next
    // capture.
    view_.width = 0;
    view_.height = 0;
}

void WorldLighting::mark_liquids(std::span<const LiquidPixel> pixels) {
    for (const LiquidPixel& drop : pixels) {
        // Skips drops past the picture and drops drawn over since, whose pixel no longer holds the
        // drop's colour.
        if (drop.pixel >= view_.screen.size() || view_.screen[drop.pixel] != drop.colour) continue;
        view_.self_lit[drop.pixel] = 1;
    }
}

}  // namespace halvrost
