#pragma once
// Shape, sound and action numbers that weapon fire and damage name, and the shape sets they form.

#include <algorithm>
#include <array>
#include <cstdint>

namespace halvrost::combat {

// The box every shot flies with, and the shape of its sprite.
inline constexpr std::uint16_t projectile_shape = 473;
// The NPC whose hit points a charged shield (World::shield_charge) stands in for.
inline constexpr std::uint16_t shield_npc_shape = 940;
inline constexpr std::uint16_t player_shield_sprite = 1323;  // shield level 3
inline constexpr std::uint16_t hit_shield_sprite = 1449;     // shield levels 1 and 2

// Corpse shapes that special kills turn an NPC into.
inline constexpr std::uint16_t burst_corpse = 1398;
inline constexpr std::uint16_t burnt_corpse = 1423;
inline constexpr std::uint16_t charred_corpse = 1430;
inline constexpr std::uint16_t shocked_corpse = 1436;

// Armoured shapes: no blood, a third of the damage of bullets, no cries, no special corpses.
inline constexpr std::array<std::uint16_t, 7> armoured_shapes{715, 824, 899, 901, 1117, 1224, 1254};
inline bool is_armoured(std::uint16_t shape) {
    return std::find(armoured_shapes.begin(), armoured_shapes.end(), shape) != armoured_shapes.end();
}

namespace sound {
inline constexpr std::int32_t death_silence = 9;
inline constexpr std::int32_t shield_hit = 72;
inline constexpr std::int32_t hurt = 143;
inline constexpr std::int32_t hurt_alt_voice = 216;
}  // namespace sound

namespace damage_action {
inline constexpr std::uint16_t stand = 0;
inline constexpr std::uint16_t walk = 1;
inline constexpr std::uint16_t fall_back = 18;
inline constexpr std::uint16_t fall_forward = 20;
inline constexpr std::uint16_t collapse = 23;
inline constexpr std::uint16_t shield_up = 32;
inline constexpr std::uint16_t shield_flash = 33;
inline constexpr std::uint16_t stunned = 55;
}  // namespace damage_action

// The modal level of the world's own processes.
inline constexpr std::uint8_t world_level = 1;

}  // namespace halvrost::combat
