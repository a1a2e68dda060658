/*
 * Answers whether a shape is liquid or steaming by a linear search of two fixed lists; every
 * steaming shape also appears in the liquid list, so a steaming shape always tests as liquid too.
 */
#include "lighting/liquids.h"

#include <algorithm>
#include <array>

namespace halvrost {

namespace {
constexpr std::array<std::uint16_t, 13> liquid_shapes{336, 349, 470, 551, 552, 1337, 1356,
                                                       1370, 1389, 1390, 1408, 1438, 1442};
constexpr std::array<std::uint16_t, 6> steaming_shapes{336, 349, 551, 552, 1438, 1442};
}  // namespace

bool is_liquid_shape(std::uint16_t shape) {
    return std::find(liquid_shapes.begin(), liquid_shapes.end(), shape) != liquid_shapes.end();
}

bool is_steaming_liquid_shape(std::uint16_t shape) {
    return std::find(steaming_shapes.begin(), steaming_shapes.end(), shape) != steaming_shapes.end();
}

}  // namespace halvrost
