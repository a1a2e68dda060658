/*
 * Checks the mapping from SDL events to the game's PC-style input. translate_key_event turns a key
 * event into a KeyStroke of character, PC scan code, modifier bits, extended flag and direction.
 * It gives nothing for keys without a PC code and for events that are not keys.
 * translate_mouse_event does the same for mouse buttons and motion. The scan code table behind
 * them and key_layout_char, which gives characters only for printable keys, are checked for
 * coverage and range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdl_events.h"
#include "ui/key_translation.h"

namespace halvrost::testing {
namespace {

// want lists character, scan, mods, ext and down in that order, and nullopt means the event must
// yield no stroke.
struct KeyCase {
    std::string name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mods;
    bool down;
    std::optional<KeyStroke> want;
};

std::vector<KeyCase> key_cases() {
    constexpr Uint16 none = KMOD_NONE;
    // Shift with Caps Lock gives lower case, and shift leaves digits alone. Keypad digits type
    // only with a lock on, and keypad period types nothing. Home, Up, keypad Enter and keypad
    // divide carry the extended flag. Left and right Ctrl or Alt share a scan code and differ in
    // ext and a side bit, as 0x0104 against 0x0404 shows. A release drops its character but keeps
    // its mods.
    return {
        {"shift a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, true, KeyStroke{'A', 0x1E, 0x0002, 0, 1}},
        {"caps and shift a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_RSHIFT, true, KeyStroke{'a', 0x1E, 0x0041, 0, 1}},
        {"caps a", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, true, KeyStroke{'A', 0x1E, 0x0040, 0, 1}},
        {"shift 1 stays 1", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, true, KeyStroke{'1', 0x02, 0x0002, 0, 1}},
        {"keypad 7 num lock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, true, KeyStroke{'7', 0x47, 0x0020, 0, 1}},
        {"keypad 7 plain", SDL_SCANCODE_KP_7, SDLK_KP_7, none, true, KeyStroke{0, 0x47, 0, 0, 1}},
        {"keypad 0 caps lock", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_CAPS, true, KeyStroke{'0', 0x52, 0x0040, 0, 1}},
        {"keypad period num lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, true,
         KeyStroke{0, 0x53, 0x0020, 0, 1}},
        {"keypad divide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, none, true, KeyStroke{'/', 0x35, 0, 1, 1}},
        {"keypad multiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NUM, true,
         KeyStroke{'*', 0x37, 0x0020, 0, 1}},
        {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, none, true, KeyStroke{'+', 0x4E, 0, 0, 1}},
        {"home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NUM, true, KeyStroke{0, 0x47, 0x0020, 1, 1}},
        {"up", SDL_SCANCODE_UP, SDLK_UP, none, true, KeyStroke{0, 0x48, 0, 1, 1}},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, true, KeyStroke{13, 0x1C, 0, 1, 1}},
        {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, none, true, KeyStroke{13, 0x1C, 0, 0, 1}},
        {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, true, KeyStroke{27, 0x01, 0, 0, 1}},
        {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, true, KeyStroke{8, 0x0E, 0, 0, 1}},
        {"tab", SDL_SCANCODE_TAB, SDLK_TAB, none, true, KeyStroke{9, 0x0F, 0, 0, 1}},
        {"german a umlaut", SDL_SCANCODE_APOSTROPHE, 228, none, true, KeyStroke{132, 0x28, 0, 0, 1}},
        {"german o umlaut", SDL_SCANCODE_SEMICOLON, 246, none, true, KeyStroke{148, 0x27, 0, 0, 1}},
        {"german u umlaut", SDL_SCANCODE_LEFTBRACKET, 252, none, true, KeyStroke{129, 0x1A, 0, 0, 1}},
        {"f1 has no character", SDL_SCANCODE_F1, SDLK_F1, none, true, KeyStroke{0, 0x3B, 0, 0, 1}},
        {"left ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, true, KeyStroke{0, 0x1D, 0x0104, 0, 1}},
        {"right ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, true, KeyStroke{0, 0x1D, 0x0404, 1, 1}},
        {"left alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, true, KeyStroke{0, 0x38, 0x0208, 0, 1}},
        {"right alt", SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, true, KeyStroke{0, 0x38, 0x0808, 1, 1}},
        {"102nd key", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, none, true, KeyStroke{'<', 0x56, 0, 0, 1}},
        {"release keeps its mods", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_NUM, false,
         KeyStroke{0, 0x1E, 0x0022, 0, 0}},
        {"release of keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, false, KeyStroke{0, 0x1C, 0, 1, 0}},
        {"pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, none, true, std::nullopt},
        {"media key", SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT, none, true, std::nullopt},
        {"out of range scancode", static_cast<SDL_Scancode>(511), 0, none, true, std::nullopt},
    };
}

TEST(KeyTranslation, Cases) {
    for (const KeyCase& c : key_cases()) {
        SCOPED_TRACE(c.name);
        // key_event builds the SDL event from the case's scancode, keycode, mods and direction.
        EXPECT_EQ(translate_key_event(key_event(c.scancode, c.sym, c.mods, c.down)), c.want);
    }
}

TEST(KeyTranslation, OnlyKeyEventsGiveStrokes) {
    // Each translator answers only its own kind of event, and a quit event gives neither.
    EXPECT_FALSE(translate_key_event(mouse_button_event(SDL_BUTTON_LEFT, true)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translate_key_event(quit));
    EXPECT_FALSE(translate_mouse_event(key_event(SDL_SCANCODE_A, SDLK_a, 0, true)));
    EXPECT_FALSE(translate_mouse_event(quit));
}

TEST(KeyTranslation, ScanCodeTableHasOneRowPerKey) {
    const auto table = scan_code_table();
    // The table has 100 rows, each with its own SDL scancode and its own pair of PC scan code and
    // extended flag. Scan codes stay within 1 to 127, and 14 rows are extended.
    ASSERT_EQ(table.size(), 100u);
    std::set<std::int32_t> scancodes;
    std::set<std::pair<int, int>> keys;
    int extended = 0;
    for (const ScanCodeRow& row : table) {
        scancodes.insert(row.sdl_scancode);
        keys.insert({row.scan, row.ext});
        extended += row.ext;
        EXPECT_GE(row.scan, 1);
        EXPECT_LE(row.scan, 127);
    }
    EXPECT_EQ(scancodes.size(), 100u);
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_EQ(extended, 14);
}

TEST(MouseTranslation, ButtonsAndMotion) {
    // SDL numbers middle 2 and right 3, while the game numbers them the other way round. Buttons
    // outside 1 to 5, here 6 and 0, become 0.
    const std::vector<std::pair<Uint8, std::int32_t>> buttons = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_MIDDLE, 3},
                                                                 {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_X1, 4},
                                                                 {SDL_BUTTON_X2, 5}, {6, 0}, {0, 0}};
    for (const auto& [sdl, want] : buttons) {
        SCOPED_TRACE(static_cast<int>(sdl));
        EXPECT_EQ(translate_mouse_event(mouse_button_event(sdl, true, 30, 40)),
                  (PointerEvent{PointerEvent::press, 30, 40, 0, 0, want}));
        EXPECT_EQ(translate_mouse_event(mouse_button_event(sdl, false, 31, 41)),
                  (PointerEvent{PointerEvent::release, 31, 41, 0, 0, want}));
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 200;
    motion.motion.xrel = -3;
    motion.motion.yrel = 5;
    // Motion carries the position and relative movement, with no button.
    EXPECT_EQ(translate_mouse_event(motion), (PointerEvent{PointerEvent::motion, 320, 200, -3, 5, 0}));
}

using KeyLayoutChar = SdlVideoTest;

TEST_F(KeyLayoutChar, PrintableKeysOnly) {
    // Only keys that type give a character. Arrows, space, Escape and code 0 give 0, as do codes
    // from 256 up to 0xFFFF.
    const std::vector<std::pair<std::uint16_t, std::uint8_t>> cases = {
        {0x1E, 'a'}, {0x02, '1'}, {0x35, '/'}, {0xC8, 0}, {0x39, 0}, {0x01, 0}, {0x00, 0},
        {0xB5, 0},  // Keypad Divide: its key code lies outside the printable range
        {0x7F, 0},  // no such key
        {257, 0},   // mouse buttons share low bits with Escape and 1
        {258, 0},   {0xFFFF, 0},
    };
    for (const auto& [code, want] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(key_layout_char(code), want);
    }
}

}  // namespace
}  // namespace halvrost::testing
