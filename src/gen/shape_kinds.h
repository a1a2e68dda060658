#pragma once
// Small classifiers of shapes by number and by script class name: the passage shapes that stand
// in wall lines but can be walked through, the four furniture categories and the gun classes.

#include <cstdint>
#include <string_view>

namespace halvrost::editor::gen {

namespace shape_category_value {
inline constexpr std::int32_t none = -1;
inline constexpr std::int32_t storage = 0;
inline constexpr std::int32_t office = 1;
inline constexpr std::int32_t machines = 2;
inline constexpr std::int32_t security = 3;
}  // namespace shape_category_value

// Shapes 5, 70, 123, 149, 153, 169, 195-199, 778, 779, 1016 and 1023.
bool is_passage_shape(std::uint32_t shape);

// The category whose list holds a prefix of the name, lists tried storage first; none otherwise.
std::int32_t shape_category(std::string_view class_name);

// The name begins with "GATGUNEW", "GATGUNNS" or "BASEGUN".
bool is_gun_class(std::string_view class_name);

}  // namespace halvrost::editor::gen
