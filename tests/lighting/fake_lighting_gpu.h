#pragma once
// A graphics back end that keeps a copy of each frame it is given and answers as told, for the
// tests of the frame packing.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lighting/lighting_gpu.h"
#include "lighting/lit_frame.h"

namespace halvrost::testing {

class FakeLightingGpu : public LightingGpu {
public:
    static constexpr std::uint32_t painted = 0xFF10A0F0u;

    bool render(const LitFrame& frame, std::uint32_t* out) override {
        frames.push_back(frame);
        if (succeed) std::fill(out, out + static_cast<std::ptrdiff_t>(frame.width) * frame.height, painted);
        return succeed;
    }
    LightingGpuTimings timings() const override { return {1.0, 2.0, 3.0}; }

    bool succeed = true;
    std::vector<LitFrame> frames;
};

}  // namespace halvrost::testing
