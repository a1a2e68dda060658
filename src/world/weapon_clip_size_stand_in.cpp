/*
 * Keeps one process-wide function in a function-local static, which set_stand_in_weapon_clip_size
 * replaces and stand_in_weapon_clip_size calls; until a function is set, every shape gets 0.
 */
#include "world/weapon_clip_size_stand_in.h"

#include <utility>

namespace halvrost {

namespace {

std::function<std::uint16_t(std::uint16_t)>& clip_size_function() {
    static std::function<std::uint16_t(std::uint16_t)> function;
    return function;
}

}  // namespace

std::uint16_t stand_in_weapon_clip_size(std::uint16_t shape) {
    const auto& function = clip_size_function();
    return function ? function(shape) : 0;
}

void set_stand_in_weapon_clip_size(std::function<std::uint16_t(std::uint16_t)> clip_size) {
    clip_size_function() = std::move(clip_size);
}

}  // namespace halvrost
