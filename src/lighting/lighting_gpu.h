#pragma once
// The interface through which the lighting has a frame lit on the graphics processor. The game
// shell owns the back end and lends it to the lighting object; everything runs on the main thread.

#include <cstdint>

namespace halvrost {

struct LitFrame;

// The last frame's back-end times in milliseconds.
struct LightingGpuTimings {
    double send_ms = 0, shade_ms = 0, read_ms = 0;
};

class LightingGpu {
public:
    virtual ~LightingGpu() = default;
    // Lights the frame into width x height pixels 0xAARRGGBB (alpha 0xFF) at out; false on any
    // failure, after which the caller lights the frame itself.
    virtual bool render(const LitFrame& frame, std::uint32_t* out) = 0;
    virtual LightingGpuTimings timings() const = 0;
};

}  // namespace halvrost
