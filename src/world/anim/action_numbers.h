#pragma once
// Action numbers of the animation table that the actor rules name, and the sets they form.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace halvrost::action {

inline constexpr std::uint16_t stand = 0;
inline constexpr std::uint16_t walk = 1;
inline constexpr std::uint16_t ready_stance = 3;
inline constexpr std::uint16_t combat_stance = 4;
inline constexpr std::uint16_t front_roll = 5;
inline constexpr std::uint16_t ready_weapon = 7;
inline constexpr std::uint16_t fire = 8;
inline constexpr std::uint16_t unready_weapon = 11;
inline constexpr std::uint16_t small_ready_weapon = 12;
inline constexpr std::uint16_t small_unready_weapon = 16;
inline constexpr std::uint16_t large_weapon_stance = 37;
inline constexpr std::uint16_t crouch_stance = 46;
inline constexpr std::uint16_t large_weapon_crouch_stance = 47;
inline constexpr std::uint16_t holster_to_stance = 48;  // NPCs other than the avatar play 3 for it
inline constexpr std::uint16_t knocked_down = 58;
inline constexpr std::uint16_t fall = 59;
inline constexpr std::uint16_t none = 64;  // this and above: nothing is played

// Actions during which a frame's effect bit turns the NPC toward the controlled actor.
inline constexpr std::uint16_t alert_a = 30;
inline constexpr std::uint16_t alert_b = 31;

inline bool one_of(std::uint16_t action, std::initializer_list<std::uint16_t> set) {
    return std::find(set.begin(), set.end(), action) != set.end();
}

// Standing and walking actions; every other action counts as a combat action.
inline bool is_peaceful(std::uint16_t a) { return one_of(a, {0, 1, 11, 16, 58}); }

// Actions after which a weapon switch leaves the avatar's pose alone.
inline bool is_plain(std::uint16_t a) { return one_of(a, {0, 1, 11, 16, 32, 55, 58, 59}); }

// Actions that leave a fall to gravity alone instead of starting the falling action.
inline bool falls_without_animation(std::uint16_t a) { return one_of(a, {23, 24, 58, 59, 61, 62}); }

// Actions whose stop-at-half bit is cleared when they end.
inline bool clears_stop_at_half(std::uint16_t a) { return one_of(a, {34, 35}); }

// Moves of the controlled actor that are steered around obstacles.
inline bool is_steered(std::uint16_t a) {
    return one_of(a, {1, 2, 3, 23, 24, 34, 35, 36, 38, 44, 45, 48, 49, 61, 62});
}

// Rolls that the steering slides along their own direction.
inline bool is_roll(std::uint16_t a) { return one_of(a, {23, 24, 61, 62}); }

// Actions played crouched.
inline bool is_crouched(std::uint16_t a) { return one_of(a, {40, 46, 47, 42, 43, 61, 62, 23, 24, 50}); }

// Actions during which the controlled actor aims.
inline bool is_aiming(std::uint16_t a) {
    return one_of(a, {2, 4, 5, 6, 7, 8, 12, 13, 15, 36, 37, 40, 41, 42, 43, 44, 45, 46, 47, 50, 54});
}

// Actions that hold the world busy while they play.
inline bool holds_busy(std::uint16_t a) { return one_of(a, {23, 24, 25, 28, 29, 39, 61, 62}); }

}  // namespace halvrost::action
