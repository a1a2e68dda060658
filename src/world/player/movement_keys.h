#pragma once
// The keys of the movement control and what each means before any rule is applied: which key it
// is, the direction it points (17 and 18 are one step clockwise and back from the facing), and the
// posture table of the actions that the rules name T1 to T16.

#include <cstdint>
#include <optional>

#include "world/player/game_key_event.h"

namespace halvrost {

enum class MoveKey : std::uint8_t {
    pad_slash, pad7, pad8, pad9, pad4, pad5, pad6, pad1, pad2, pad3,
    up, down, left, right, home, page_up, end, page_down, insert, del,
};

struct DecodedMoveKey {
    MoveKey key = MoveKey::pad5;
    std::int32_t target = 0;     // 0-15, or direction_code::clockwise / counter
    bool direction_key = false;  // the keypad slash and the keypad digits but 5
    bool grey_key = false;       // Home, PgUp, End, PgDn, Insert, Delete
};

// The key of a press, with its direction for an actor facing `facing`; none for keys that do not
// move (the main keyboard's slash, the keypad's 0 and point, every other key).
std::optional<DecodedMoveKey> decode_move_key(const GameKeyEvent& event, std::uint32_t facing);

// Scan codes whose release may stop a movement (in either bank).
bool is_stop_scan(std::uint8_t scan);

// The posture columns of the table.
enum class Posture : std::uint8_t { standing, crouched, crouched_steps };

// Entry T`role` (1 to 16) of the posture table.
std::uint16_t posture_action(std::uint32_t role, Posture posture);

// Action sets of the movement rules.
bool in_run_set(std::uint16_t action);        // 3, 48, 49, 56
bool in_fast_run_set(std::uint16_t action);   // 34, 35, 38
bool in_side_step_set(std::uint16_t action);  // 28, 29
// Walking, or running in either set.
bool is_moving_action(std::uint16_t action);

}  // namespace halvrost
