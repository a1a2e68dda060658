#pragma once
// Minimal forms of the per-pixel lighting, holding only what the Game calls today: it counts the
// flashes it is told of and lights nothing. The lighting's own classes replace this file whole.

#include <cstdint>

namespace halvrost {

// Per-pixel lighting of the drawn view.
class WorldLighting {
public:
    void add_flash(std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::uint32_t) {
        ++flashes_;
    }
    std::uint32_t flashes() const { return flashes_; }

private:
    std::uint32_t flashes_ = 0;
};

// The graphics-processor lighting the program entry may hand over.
class LightingGpu {
public:
    virtual ~LightingGpu() = default;
};

}  // namespace halvrost
