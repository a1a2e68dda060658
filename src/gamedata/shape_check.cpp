// Checking once that a frame's run data holds every run its lines start, so that drawing and
// pixel reading can no longer fail on it.
#include <algorithm>

#include "gamedata/shape.h"
#include "gamedata/shape_runs.h"

namespace halvrost {

void ShapeFrame::check_runs() const {
    if (width <= 0) return;
    for (std::int32_t line = 0; line < height; ++line) {
        shape_runs::LineRuns runs(*this, line);
        while (runs.skip()) {
            const shape_runs::Run run = runs.run();
            // Drawing reads a literal run's pixels up to the frame width; pixel reading reads fewer.
            if (!run.solid) runs.literal_pixels(run, std::min(run.start + run.count, std::int64_t{width}) - run.start);
            if (runs.ended()) break;
        }
    }
}

}  // namespace halvrost
