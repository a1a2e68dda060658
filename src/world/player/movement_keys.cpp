/*
 * Turns a raw key event into a movement key with a direction, and names the action sets and
 * posture entries that the movement rules test. decode_move_key first handles the scan codes that
 * only one bank uses: the keypad slash, keypad 5, and the grey Insert and Delete. The remaining
 * codes are looked up in the keypad table, where the extended flag picks the grey key and Num Lock
 * picks the relative direction. posture_action reads a fixed 16-by-3 table.
 */
#include "world/player/movement_keys.h"

#include <array>

#include "world/anim/action_numbers.h"
#include "world/anim/direction_steps.h"
#include "world/player/key_modifiers.h"

namespace halvrost {

namespace {

// A keypad key and its grey twin share one scan code, and the event's extended flag tells them
// apart. Without that flag, 0x35 is the main keyboard's slash, which does not move.
constexpr std::uint8_t scan_slash = 0x35, scan_7 = 0x47, scan_8 = 0x48, scan_9 = 0x49, scan_4 = 0x4B;
constexpr std::uint8_t scan_5 = 0x4C, scan_6 = 0x4D, scan_1 = 0x4F, scan_2 = 0x50, scan_3 = 0x51;
constexpr std::uint8_t scan_insert = 0x52, scan_delete = 0x53;

// A keypad digit: its key, its direction without Num Lock, and whether Num Lock makes it relative.
struct PadKey {
    std::uint8_t scan;
    MoveKey pad, grey;  // the keypad key and the extended key of the same scan code
    std::int32_t direction;
    std::int32_t num_lock_direction;  // -1: the facing
};

constexpr std::int32_t facing_code = -1;

// Without Num Lock the eight digits point two steps apart, going clockwise round the keypad ring:
// 9 (0), 6 (2), 3 (4), 2 (6), 1 (8), 4 (10), 7 (12), 8 (14). With Num Lock, 4 and 6 turn one step
// and the others keep the facing.
constexpr std::array<PadKey, 8> pad_keys{{
    {scan_7, MoveKey::pad7, MoveKey::home, 12, facing_code},
    {scan_8, MoveKey::pad8, MoveKey::up, 14, facing_code},
    {scan_9, MoveKey::pad9, MoveKey::page_up, 0, facing_code},
    {scan_4, MoveKey::pad4, MoveKey::left, 10, direction_code::counter},
    {scan_6, MoveKey::pad6, MoveKey::right, 2, direction_code::clockwise},
    {scan_1, MoveKey::pad1, MoveKey::end, 8, facing_code},
    {scan_2, MoveKey::pad2, MoveKey::down, 6, facing_code},
    {scan_3, MoveKey::pad3, MoveKey::page_down, 4, facing_code},
}};

// The extended key of a scan code shared with the keypad.
DecodedMoveKey extended_key(MoveKey key, std::int32_t facing) {
    switch (key) {
    case MoveKey::left: return {key, direction_code::counter, false, false};
    case MoveKey::right: return {key, direction_code::clockwise, false, false};
    case MoveKey::up:
    case MoveKey::down: return {key, facing, false, false};
    default: return {key, facing, false, true};
    }
}

// Rows T1 to T16: standing, crouched, crouched with crouched steps.
constexpr std::array<std::array<std::uint16_t, 3>, 16> posture_table{{
    {62, 24, 24}, {61, 23, 23}, {40, 41, 41}, {36, 41, 41}, {24, 62, 62}, {2, 41, 41}, {29, 41, 41}, {23, 61, 61},
    {28, 41, 41}, {40, 41, 41}, {40, 41, 41}, {28, 28, 53}, {2, 2, 51}, {29, 29, 27}, {36, 36, 52}, {29, 29, 27},
}};

}  // namespace

std::optional<DecodedMoveKey> decode_move_key(const GameKeyEvent& event, std::uint32_t facing) {
    // Only the low four bits are a direction, so a facing of 0x25 gives 5.
    const auto current = static_cast<std::int32_t>(facing & 15u);
    const bool extended = event.extended != 0;
    const bool num_lock = (event.modifiers & key_mod::num_lock) != 0;
    switch (event.scan) {
    case scan_slash:
        if (!extended) return std::nullopt;
        return DecodedMoveKey{MoveKey::pad_slash, current, true, false};
    case scan_5: return DecodedMoveKey{MoveKey::pad5, current, false, false};
    case scan_insert:
    case scan_delete:
        if (!extended) return std::nullopt;
        return DecodedMoveKey{event.scan == scan_insert ? MoveKey::insert : MoveKey::del, current, false, true};
    default: break;
    }
    for (const PadKey& pad : pad_keys) {
        if (pad.scan != event.scan) continue;
        if (extended) return extended_key(pad.grey, current);
        // Example with facing 5: keypad 7 gives target 5 with Num Lock and 12 without it. Keypad 4
        // with Num Lock gives direction_code::counter whatever the facing.
        const std::int32_t with_lock = pad.num_lock_direction == facing_code ? current : pad.num_lock_direction;
        return DecodedMoveKey{pad.pad, num_lock ? with_lock : pad.direction, true, false};
    }
    return std::nullopt;
}

bool is_stop_scan(std::uint8_t scan) {
    // Keypad 5, Insert and Delete are left out, so their release is never a stop scan.
    return action::one_of(scan, {scan_8, scan_2, scan_4, scan_6, scan_7, scan_9, scan_1, scan_3, scan_slash});
}

std::uint16_t posture_action(std::uint32_t role, Posture posture) {
    // The mask wraps any role into the table: role 1 reads row 0, role 0 reads row 15 (T16), and
    // role 17 reads row 0 again. Example: T12 with crouched steps reads posture_table[11][2] = 53.
    return posture_table[(role - 1) & 15u][static_cast<std::size_t>(posture)];
}

bool in_run_set(std::uint16_t a) { return action::one_of(a, {3, 48, 49, 56}); }
bool in_fast_run_set(std::uint16_t a) { return action::one_of(a, {34, 35, 38}); }
bool in_side_step_set(std::uint16_t a) { return action::one_of(a, {28, 29}); }
bool is_moving_action(std::uint16_t a) { return a == action::walk || in_run_set(a) || in_fast_run_set(a); }

}  // namespace halvrost
