// SDL key and mouse events in the game's vocabulary: PC scan codes of set 1, the BIOS-style
// modifier word and code page 850 characters.
#include <SDL.h>

#include <array>

#include "ui/key_translation.h"

namespace halvrost {
namespace {

// Each key's make code; for the 14 extended keys, the code that follows the E0 prefix.
constexpr std::array<ScanCodeRow, 100> scan_codes = {{
    {SDL_SCANCODE_ESCAPE, 0x01, 0}, {SDL_SCANCODE_1, 0x02, 0}, {SDL_SCANCODE_2, 0x03, 0},
    {SDL_SCANCODE_3, 0x04, 0}, {SDL_SCANCODE_4, 0x05, 0}, {SDL_SCANCODE_5, 0x06, 0}, {SDL_SCANCODE_6, 0x07, 0},
    {SDL_SCANCODE_7, 0x08, 0}, {SDL_SCANCODE_8, 0x09, 0}, {SDL_SCANCODE_9, 0x0A, 0}, {SDL_SCANCODE_0, 0x0B, 0},
    {SDL_SCANCODE_MINUS, 0x0C, 0}, {SDL_SCANCODE_EQUALS, 0x0D, 0}, {SDL_SCANCODE_BACKSPACE, 0x0E, 0},
    {SDL_SCANCODE_TAB, 0x0F, 0}, {SDL_SCANCODE_Q, 0x10, 0}, {SDL_SCANCODE_W, 0x11, 0},
    {SDL_SCANCODE_E, 0x12, 0}, {SDL_SCANCODE_R, 0x13, 0}, {SDL_SCANCODE_T, 0x14, 0}, {SDL_SCANCODE_Y, 0x15, 0},
    {SDL_SCANCODE_U, 0x16, 0}, {SDL_SCANCODE_I, 0x17, 0}, {SDL_SCANCODE_O, 0x18, 0}, {SDL_SCANCODE_P, 0x19, 0},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0}, {SDL_SCANCODE_RETURN, 0x1C, 0},
    {SDL_SCANCODE_LCTRL, 0x1D, 0}, {SDL_SCANCODE_A, 0x1E, 0}, {SDL_SCANCODE_S, 0x1F, 0},
    {SDL_SCANCODE_D, 0x20, 0}, {SDL_SCANCODE_F, 0x21, 0}, {SDL_SCANCODE_G, 0x22, 0}, {SDL_SCANCODE_H, 0x23, 0},
    {SDL_SCANCODE_J, 0x24, 0}, {SDL_SCANCODE_K, 0x25, 0}, {SDL_SCANCODE_L, 0x26, 0},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0}, {SDL_SCANCODE_APOSTROPHE, 0x28, 0}, {SDL_SCANCODE_GRAVE, 0x29, 0},
    {SDL_SCANCODE_LSHIFT, 0x2A, 0}, {SDL_SCANCODE_BACKSLASH, 0x2B, 0}, {SDL_SCANCODE_Z, 0x2C, 0},
    {SDL_SCANCODE_X, 0x2D, 0}, {SDL_SCANCODE_C, 0x2E, 0}, {SDL_SCANCODE_V, 0x2F, 0}, {SDL_SCANCODE_B, 0x30, 0},
    {SDL_SCANCODE_N, 0x31, 0}, {SDL_SCANCODE_M, 0x32, 0}, {SDL_SCANCODE_COMMA, 0x33, 0},
    {SDL_SCANCODE_PERIOD, 0x34, 0}, {SDL_SCANCODE_SLASH, 0x35, 0}, {SDL_SCANCODE_RSHIFT, 0x36, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0}, {SDL_SCANCODE_LALT, 0x38, 0}, {SDL_SCANCODE_SPACE, 0x39, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, 0}, {SDL_SCANCODE_F1, 0x3B, 0}, {SDL_SCANCODE_F2, 0x3C, 0},
    {SDL_SCANCODE_F3, 0x3D, 0}, {SDL_SCANCODE_F4, 0x3E, 0}, {SDL_SCANCODE_F5, 0x3F, 0},
    {SDL_SCANCODE_F6, 0x40, 0}, {SDL_SCANCODE_F7, 0x41, 0}, {SDL_SCANCODE_F8, 0x42, 0},
    {SDL_SCANCODE_F9, 0x43, 0}, {SDL_SCANCODE_F10, 0x44, 0}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0}, {SDL_SCANCODE_KP_7, 0x47, 0}, {SDL_SCANCODE_KP_8, 0x48, 0},
    {SDL_SCANCODE_KP_9, 0x49, 0}, {SDL_SCANCODE_KP_MINUS, 0x4A, 0}, {SDL_SCANCODE_KP_4, 0x4B, 0},
    {SDL_SCANCODE_KP_5, 0x4C, 0}, {SDL_SCANCODE_KP_6, 0x4D, 0}, {SDL_SCANCODE_KP_PLUS, 0x4E, 0},
    {SDL_SCANCODE_KP_1, 0x4F, 0}, {SDL_SCANCODE_KP_2, 0x50, 0}, {SDL_SCANCODE_KP_3, 0x51, 0},
    {SDL_SCANCODE_KP_0, 0x52, 0}, {SDL_SCANCODE_KP_PERIOD, 0x53, 0}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0},
    {SDL_SCANCODE_F11, 0x57, 0}, {SDL_SCANCODE_F12, 0x58, 0}, {SDL_SCANCODE_KP_ENTER, 0x1C, 1},
    {SDL_SCANCODE_RCTRL, 0x1D, 1}, {SDL_SCANCODE_KP_DIVIDE, 0x35, 1}, {SDL_SCANCODE_RALT, 0x38, 1},
    {SDL_SCANCODE_HOME, 0x47, 1}, {SDL_SCANCODE_UP, 0x48, 1}, {SDL_SCANCODE_PAGEUP, 0x49, 1},
    {SDL_SCANCODE_LEFT, 0x4B, 1}, {SDL_SCANCODE_RIGHT, 0x4D, 1}, {SDL_SCANCODE_END, 0x4F, 1},
    {SDL_SCANCODE_DOWN, 0x50, 1}, {SDL_SCANCODE_PAGEDOWN, 0x51, 1}, {SDL_SCANCODE_INSERT, 0x52, 1},
    {SDL_SCANCODE_DELETE, 0x53, 1},
}};

// The German keys ä, ö and ü: their SDL key codes (Latin-1) and code page 850 characters.
struct CharacterSwap {
    SDL_Keycode sym;
    std::uint8_t ascii;
};
// Checked in press_char before the printable-range test, because these key codes lie above 126 and
// would otherwise give no character.
constexpr std::array<CharacterSwap, 3> german_letters = {{{228, 132}, {246, 148}, {252, 129}}};

// Typed characters include space (32); key names use first_layout_char (33) so that space keeps
// its own name.
constexpr std::uint8_t first_printable = 32, last_printable = 126;
constexpr std::uint8_t first_layout_char = 33;
// Both Return and keypad Enter type this, because SDLK_KP_ENTER is not a character code itself.
constexpr std::uint8_t enter_char = 13;

// Linear search where the first matching row wins; the pointer is into the static table, so it
// stays valid for the whole run.
const ScanCodeRow* find_row(SDL_Scancode scancode) {
    for (const ScanCodeRow& row : scan_codes) {
        if (row.sdl_scancode == scancode) return &row;
    }
    return nullptr;
}

// Every SDL bit that is set ORs in its word bits; KMOD_CTRL and KMOD_ALT cover both sides, so e.g.
// right Ctrl alone sets both right_ctrl and ctrl.
std::uint16_t modifier_word(Uint16 sdl_mods) {
    struct Bit {
        Uint16 sdl;
        std::uint16_t word;
    };
    constexpr std::array<Bit, 10> bits = {{
        {KMOD_RSHIFT, key_mod::right_shift},
        {KMOD_LSHIFT, key_mod::left_shift},
        {KMOD_NUM, key_mod::num_lock},
        {KMOD_CAPS, key_mod::caps_lock},
        {KMOD_LCTRL, key_mod::left_ctrl},
        {KMOD_LALT, key_mod::left_alt},
        {KMOD_RCTRL, key_mod::right_ctrl},
        {KMOD_RALT, key_mod::right_alt},
        {KMOD_CTRL, key_mod::ctrl},
        {KMOD_ALT, key_mod::alt},
    }};
    std::uint16_t word = 0;
    for (const Bit& bit : bits) {
        if ((sdl_mods & bit.sdl) != 0) word |= bit.word;
    }
    return word;
}

// The keypad operators give their character whatever the modifiers, which is why press_char asks
// this first.
std::uint8_t keypad_char(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    default: return 0;
    }
}

// The character of a key press: SDL key codes are those of the unshifted key, so only letters
// change with Shift and Caps Lock.
std::uint8_t press_char(SDL_Keycode sym, std::uint16_t mods) {
    if (const std::uint8_t c = keypad_char(sym); c != 0) return c;
    const bool shift = (mods & key_mod::shift) != 0;
    const bool caps = (mods & key_mod::caps_lock) != 0;
    // With Shift, Caps Lock or Num Lock on, keypad digits type digits, and any other key code from
    // SDLK_KP_1 up, such as the keypad period, types nothing. Without them, the keypad's large key
    // codes fail the printable test below and also give 0.
    if (shift || caps || (mods & key_mod::num_lock) != 0) {
        if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<std::uint8_t>('1' + (sym - SDLK_KP_1));
        if (sym == SDLK_KP_0) return '0';
        if (sym >= SDLK_KP_1) return 0;
    }
    // SDL's key codes for Backspace, Tab and Escape are their control characters, so those pass
    // through as they are.
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return enter_char;
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_ESCAPE: return static_cast<std::uint8_t>(sym);
    default: break;
    }
    for (const CharacterSwap& swap : german_letters) {
        if (sym == swap.sym) return swap.ascii;
    }
    // Only 32 to 126 remain. A letter is upper-cased when exactly one of Shift and Caps Lock is
    // on, so both together give lower case; digits and punctuation stay as on the unshifted key.
    if (sym < first_printable || sym > last_printable) return 0;
    if (sym >= 'a' && sym <= 'z' && shift != caps) return static_cast<std::uint8_t>(sym - 'a' + 'A');
    return static_cast<std::uint8_t>(sym);
}

// Mapped by name because SDL numbers middle 2 and right 3, while the game uses right 2 and middle
// 3; other buttons give 0.
std::int32_t pointer_button(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return mouse_button::left;
    case SDL_BUTTON_MIDDLE: return mouse_button::middle;
    case SDL_BUTTON_RIGHT: return mouse_button::right;
    case SDL_BUTTON_X1: return mouse_button::extra_1;
    case SDL_BUTTON_X2: return mouse_button::extra_2;
    default: return 0;
    }
}

}  // namespace

std::span<const ScanCodeRow> scan_code_table() { return scan_codes; }

// A scancode missing from the table gives no stroke. The modifier word is built for both presses
// and releases, but only a press computes a character.
std::optional<KeyStroke> translate_key_event(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return std::nullopt;
    const ScanCodeRow* row = find_row(event.key.keysym.scancode);
    if (row == nullptr) return std::nullopt;
    const bool down = event.type == SDL_KEYDOWN;
    const std::uint16_t mods = modifier_word(event.key.keysym.mod);
    return KeyStroke{.ascii = down ? press_char(event.key.keysym.sym, mods) : std::uint8_t{0},
                     .scan = row->scan,
                     .mods = mods,
                     .ext = row->ext,
                     .down = static_cast<std::uint8_t>(down ? 1 : 0)};
}

// Button events carry no relative motion, so xrel and yrel are set to 0.
std::optional<PointerEvent> translate_mouse_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return PointerEvent{.kind = PointerEvent::motion, .x = event.motion.x, .y = event.motion.y,
                            .xrel = event.motion.xrel, .yrel = event.motion.yrel, .button = 0};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return PointerEvent{.kind = event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::press : PointerEvent::release,
                            .x = event.button.x, .y = event.button.y, .xrel = 0, .yrel = 0,
                            .button = pointer_button(event.button.button)};
    default: return std::nullopt;
    }
}

// Uses the first row with the same scan and extended flag and asks SDL which key code the current
// layout puts on that scancode, keeping it only within 33 to 126. E.g. code 0x10 finds the Q row,
// and on a QWERTY layout gives 'q', which key_name shows as "Q".
std::uint8_t key_layout_char(std::uint16_t code) {
    // Mouse codes share their low bits with keys; they have no character.
    if (code > binding::last_key) return 0;
    const std::uint8_t scan = code & binding::scan_mask;
    const std::uint8_t ext = (code & binding::extended_bit) != 0 ? 1 : 0;
    for (const ScanCodeRow& row : scan_codes) {
        if (row.scan != scan || row.ext != ext) continue;
        const SDL_Keycode sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(row.sdl_scancode));
        return sym >= first_layout_char && sym <= last_printable ? static_cast<std::uint8_t>(sym) : 0;
    }
    return 0;
}

}  // namespace halvrost
