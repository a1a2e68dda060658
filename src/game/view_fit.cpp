// The view sizing of every pass.
#include "game/view_fit.h"

#include <algorithm>

#include "game/frame_layout.h"

namespace halvrost {

namespace {
constexpr std::int32_t whole_percent = 100;
}  // namespace

FittedView fit_view(const ViewFitInput& input) {
    std::int32_t width = input.output_width, height = input.output_height;
    if (input.fixed_size) {
        width = layer_width;
        height = layer_height;
    }
    FittedView view;
    view.fit_percent =
        std::max(whole_percent, std::min(height * whole_percent / layer_height, width * whole_percent / layer_width));
    // Integer division rounds down to whole hundreds: 225 becomes 200, and the frame is then
    // max(640, 960) by max(480, 540).
    view.scale = view.fit_percent / whole_percent * whole_percent;
    // A zoom above the fit percent is ignored.
    if (input.zoom > 0 && input.zoom <= view.fit_percent) view.scale = input.zoom;
    view.width = std::max(layer_width, width * whole_percent / view.scale);
    view.height = std::max(layer_height, height * whole_percent / view.scale);
    return view;
}

}  // namespace halvrost
