#include "render/effects/shot_impact_class.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(ShotImpactClass, BlastsThenPlainKindsThenTheRest) {
    struct Case {
        std::int32_t kind, impact_class;
    };
    // Kinds 3, 4, 10, 14 and 15 carry a blast in the shot table.
    const Case cases[] = {{3, 2},  {4, 2},  {10, 2}, {14, 2}, {15, 2}, {1, 0},  {2, 0},   {11, 0},
                          {13, 0}, {0, 1},  {5, 1},  {9, 1},  {12, 1}, {16, 1}, {-1, 1}, {1000, 1}};
    for (const Case& c : cases) EXPECT_EQ(shot_impact_class(c.kind), c.impact_class) << "kind " << c.kind;
}

}  // namespace
}  // namespace halvrost
