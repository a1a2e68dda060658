// Reading a player's steps from bytes.
#include "support/play_step.h"

#include <array>
#include <string_view>
#include <vector>

#include "world/player/key_modifiers.h"

namespace halvrost::testing {

namespace {

// Mouse bytes are scaled onto this layer.
constexpr std::int32_t layer_width = 640, layer_height = 480;
// A ticks step runs 1 to 16 frames.
constexpr std::uint32_t max_ticks_per_step = 16;
constexpr std::uint32_t screen_items = 3;
// Keeps a key step's scan code within 0 to 127.
constexpr std::uint8_t scan_mask = 0x7F;

// The modifier words a tap can carry: none, Shift, Ctrl, Alt.
constexpr std::array<std::uint16_t, 4> tap_modifiers{0, key_mod::left_shift, key_mod::ctrl | key_mod::left_ctrl,
                                                     key_mod::alt | key_mod::left_alt};

// Only the press; `PlayedGame::apply` sends the matching release for a tap.
KeyStroke tap_key(std::uint8_t scan, std::uint8_t ascii, std::uint8_t ext = 0) {
    return {.ascii = ascii, .scan = scan, .ext = ext, .down = 1};
}

// Scan codes are consecutive along a row: from 0x10, 'q' is 0x10, 'w' 0x11 and so on.
void add_row(std::vector<KeyStroke>& keys, std::uint8_t first_scan, std::string_view letters) {
    for (const char letter : letters)
        keys.push_back(tap_key(static_cast<std::uint8_t>(first_scan++), static_cast<std::uint8_t>(letter)));
}

// Every key of the PC keyboard the game or its screens look at: letters and digits as typed, the
// editing and menu keys, the arrows of both blocks and the function keys.
std::vector<KeyStroke> make_tap_keys() {
    constexpr std::uint8_t escape = 27, backspace = 8, tab = 9, enter = 13;
    constexpr std::uint8_t f1 = 0x3B, f10 = 0x44, f11 = 0x57, f12 = 0x58;
    std::vector<KeyStroke> keys;
    add_row(keys, 0x02, "1234567890-=");
    add_row(keys, 0x10, "qwertyuiop[]");
    add_row(keys, 0x1E, "asdfghjkl;'`");
    add_row(keys, 0x2C, "zxcvbnm,./");
    keys.push_back(tap_key(pc_scan::escape, escape));
    keys.push_back(tap_key(0x0E, backspace));
    keys.push_back(tap_key(pc_scan::tab, tab));
    keys.push_back(tap_key(pc_scan::return_key, enter));
    keys.push_back(tap_key(pc_scan::space, ' '));
    // Each scan of this range is added twice, once with `ext` clear and once with it set.
    for (std::uint8_t scan = pc_scan::keypad_7; scan <= pc_scan::keypad_3 + 2; ++scan) {
        keys.push_back(tap_key(scan, 0));
        keys.push_back(tap_key(scan, 0, 1));
    }
    for (std::uint8_t scan = f1; scan <= f10; ++scan) keys.push_back(tap_key(scan, 0));
    keys.push_back(tap_key(f11, 0));
    keys.push_back(tap_key(f12, 0));
    keys.push_back(tap_key(pc_scan::left_shift, 0));
    keys.push_back(tap_key(pc_scan::right_shift, 0));
    keys.push_back(tap_key(pc_scan::left_ctrl, 0));
    keys.push_back(tap_key(pc_scan::left_alt, 0));
    return keys;
}

// Built once, on first use.
const std::vector<KeyStroke>& tap_keys() {
    static const std::vector<KeyStroke> keys = make_tap_keys();
    return keys;
}

// The operands of each kind, in bytes.
constexpr std::array<std::size_t, 9> operand_sizes{4, 2, 2, 1, 1, 3, 1, 1, 0};

// Maps 0 to 255 onto 0 to range - 1: for 640, byte 128 gives 320 and byte 255 gives 637.
std::int32_t scaled(std::uint8_t byte, std::int32_t range) { return byte * range / 256; }

// `op` points at the `operand_sizes` entry's number of bytes for `kind`.
PlayStep decode(PlayStep::Kind kind, const std::uint8_t* op) {
    using Kind = PlayStep::Kind;
    PlayStep step{.kind = kind};
    switch (kind) {
        case Kind::key:
            // Bit 0 of op[1] is down and bit 1 is ext; its high nibble is the high byte of the
            // modifiers and op[3] their low byte; op[2] is the character, kept only on a press.
            // Bytes {0x9E, 0x31, 'a', 0x01} give scan 0x1E, down, ext 0, mods 0x0301 and 'a'.
            step.stroke = {.ascii = static_cast<std::uint8_t>((op[1] & 1) ? op[2] : 0),
                           .scan = static_cast<std::uint8_t>(op[0] & scan_mask),
                           .mods = static_cast<std::uint16_t>((op[1] >> 4) << 8 | op[3]),
                           .ext = static_cast<std::uint8_t>((op[1] >> 1) & 1),
                           .down = static_cast<std::uint8_t>(op[1] & 1)};
            break;
        case Kind::tap:
            // The modulo lets every byte pick some key and some modifier word.
            step.stroke = tap_keys()[op[0] % tap_keys().size()];
            step.stroke.mods = tap_modifiers[op[1] % tap_modifiers.size()];
            break;
        case Kind::mouse_move:
            step.x = scaled(op[0], layer_width);
            step.y = scaled(op[1], layer_height);
            break;
        case Kind::mouse_button:
            // Bit 0 picks button 1 or 2, and bit 1 is the press.
            step.button = static_cast<std::uint8_t>(1 + (op[0] & 1));
            step.down = (op[0] & 2) != 0;
            break;
        case Kind::pad_button:
            // The upper seven bits are the button and bit 0 is the press.
            step.button = static_cast<std::uint8_t>(op[0] >> 1);
            step.down = (op[0] & 1) != 0;
            break;
        case Kind::pad_axis:
            step.button = op[0];
            // Little-endian: bytes 0xFF, 0x7F give 32767 and bytes 0x00, 0x80 give -32768.
            step.value = static_cast<std::int16_t>(op[1] | op[2] << 8);
            break;
        // `1 +` keeps the count from 0: a byte of 16 gives 1 frame and a byte of 15 gives 16.
        case Kind::ticks: step.count = 1 + op[0] % max_ticks_per_step; break;
        case Kind::script_screen: step.count = 1 + op[0] % screen_items; break;
        case Kind::draw: break;
    }
    return step;
}

}  // namespace

std::optional<PlayStep> read_play_step(ByteSpan bytes, std::size_t& pos) {
    if (pos >= bytes.size()) return std::nullopt;
    // Any byte names a kind: byte 10 is kind 1, a tap with 2 operand bytes.
    const std::size_t kind = bytes[pos] % operand_sizes.size();
    const std::size_t size = operand_sizes[kind];
    // `pos` is below the size here, so the subtraction cannot wrap; a step cut short moves `pos`
    // to the end, so later calls also return nullopt.
    if (bytes.size() - pos - 1 < size) {
        pos = bytes.size();
        return std::nullopt;
    }
    const std::uint8_t* operands = bytes.data() + pos + 1;
    // `pos` moves past the step before it is decoded.
    pos += 1 + size;
    return decode(static_cast<PlayStep::Kind>(kind), operands);
}

}  // namespace halvrost::testing
