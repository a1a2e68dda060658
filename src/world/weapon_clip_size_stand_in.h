#pragma once
// Stand-in for weapon_clip_size of the built-in weapon tables, which land in gamedata later; that
// function replaces this one. Until then the clip size is whatever was set here (0 by default).

#include <cstdint>
#include <functional>

namespace halvrost {

// The rounds per clip of a weapon shape's ammunition: the quality a new weapon starts with.
std::uint16_t stand_in_weapon_clip_size(std::uint16_t shape);
void set_stand_in_weapon_clip_size(std::function<std::uint16_t(std::uint16_t shape)> clip_size);

}  // namespace halvrost
