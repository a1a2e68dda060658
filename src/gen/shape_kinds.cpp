/*
 * Classifies shapes three ways: membership in a fixed list of passage shape numbers, and prefix
 * matches on the script class name for the furniture category and for guns.
 */
#include "gen/shape_kinds.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace halvrost::editor::gen {

namespace {

constexpr std::array<std::uint32_t, 15> passage_shapes = {5,   70,  123, 149, 153, 169,  195, 196,
                                                          197, 198, 199, 778, 779, 1016, 1023};

struct Category {
    std::int32_t value;
    std::initializer_list<std::string_view> prefixes;
};

// Order matters: shape_category returns the first category with a matching prefix, and a prefix
// also matches longer names, so "DESK" catches any class beginning with it.
const std::array<Category, 4> categories = {{
    {shape_category_value::storage, {"MCRATE", "BOX_", "BBOX", "BARREL", "LUGGAGE", "CHEST", "CRATE", "GBOX", "SSBOX"}},
    {shape_category_value::office,
     {"SMALCHAI", "MONIT", "BIGCOM", "MDESK", "DESK", "COPY_", "CHAIR", "PEPSI", "JOHN", "SIGN"}},
    {shape_category_value::machines,
     {"TRANSFOR", "GENERATR", "WSHOCK", "SHOCK", "CONV", "RECH", "STEAM", "VALVE", "HOVER"}},
    {shape_category_value::security,
     {"CAMERA", "SURCAM", "ALARM", "MALRM", "GATGUN", "WALGUN", "BASEGUN", "LAZER", "FLORMINE"}},
}};

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
}

}  // namespace

bool is_passage_shape(std::uint32_t shape) {
    return std::find(passage_shapes.begin(), passage_shapes.end(), shape) != passage_shapes.end();
}

std::int32_t shape_category(std::string_view class_name) {
    for (const Category& category : categories)
        if (starts_with_any(class_name, category.prefixes)) return category.value;
    return shape_category_value::none;
}

bool is_gun_class(std::string_view class_name) {
    // Narrower than security's "GATGUN" prefix, so a class beginning "GATGUN" but neither
    // "GATGUNEW" nor "GATGUNNS" counts as security without being a gun.
    return starts_with_any(class_name, {"GATGUNEW", "GATGUNNS", "BASEGUN"});
}

}  // namespace halvrost::editor::gen
