#pragma once
// Sizing the 8-bit frame to the window every pass: the window's output is divided by a whole-
// hundred scale (or the player's zoom when it fits), never below the 640 x 480 screen layer.
// Pure; sizes in pixels, scales in percent.

#include <cstdint>

namespace halvrost {

struct ViewFitInput {
    std::int32_t output_width = 0, output_height = 0;  // the renderer's output; 0 x 0 when minimised
    bool fixed_size = false;  // classic mode, or native resolution off: the output counts as 640 x 480
    std::int32_t zoom = 0;    // the "viewzoom" setting: 0 for none, else percent
};

struct FittedView {
    std::int32_t fit_percent = 100;  // the largest percent at which 640 x 480 fits, at least 100
    std::int32_t scale = 100;        // the percent the frame is drawn at
    std::int32_t width = 640, height = 480;

    bool operator==(const FittedView&) const = default;
};

// fit = max(100, min(h * 100 / 480, w * 100 / 640)); scale = fit in whole hundreds, or the zoom
// when it is not 0 and at most fit; the frame is max(640, w * 100 / scale) by max(480, h * 100 /
// scale).
FittedView fit_view(const ViewFitInput& input);

}  // namespace halvrost
