// The view sizing of every pass, over a table of window outputs and settings.
#include <gtest/gtest.h>

#include "game/view_fit.h"

namespace halvrost {
namespace {

// One row of the table: a name for SCOPED_TRACE, the window and settings given to fit_view, and
// the view it must return.
struct FitCase {
    const char* name;
    ViewFitInput input;
    FittedView expected;
};

// In each expected view the last two numbers are the window divided by the second number in
// hundredths: 1920×1080 at 200 gives 960×540, and at 225 gives 853 (853.3 cut down) by 480.
const FitCase fit_cases[] = {
    {"full_hd_automatic", {1920, 1080, false, 0}, {225, 200, 960, 540}},
    {"full_hd_zoom_150", {1920, 1080, false, 150}, {225, 150, 1280, 720}},
    {"full_hd_zoom_above_fit", {1920, 1080, false, 250}, {225, 200, 960, 540}},
    {"zoom_equal_to_fit", {1920, 1080, false, 225}, {225, 225, 853, 480}},
    {"laptop_keeps_its_size", {1366, 768, false, 0}, {160, 100, 1366, 768}},
    {"smaller_than_the_layer", {600, 400, false, 0}, {100, 100, 640, 480}},
    {"minimised_window", {0, 0, false, 0}, {100, 100, 640, 480}},
    {"fixed_size_ignores_window_and_zoom", {1920, 1080, true, 150}, {100, 100, 640, 480}},
    {"window_at_twice_the_layer", {1280, 960, false, 0}, {200, 200, 640, 480}},
    {"negative_zoom_is_none", {1920, 1080, false, -50}, {225, 200, 960, 540}},
};

TEST(ViewFit, Table) {
    for (const FitCase& c : fit_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fit_view(c.input), c.expected);
    }
}

}  // namespace
}  // namespace halvrost
