// key_name: built-in and layout characters, named keys, F keys, keypad keys, the KEY form, mouse
// buttons and NONE, in English and translated.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gamedata/languages.h"
#include "sample-data/languages_data.h"
#include "support/temp_dir.h"
#include "ui/key_name.h"
#include "ui/screen_fixture.h"

namespace halvrost::testing {
namespace {

// A layout hook answering one character for one code, 0 for the others.
KeyCharHook layout_with(std::uint16_t code, std::uint8_t c) {
    // Stands in for a keyboard layout: it returns c only for code, and 0 (no character) for every
    // other code.
    return [code, c](std::uint16_t asked) -> std::uint8_t { return asked == code ? c : 0; };
}

class KeyNameTest : public LanguageTest {
protected:
    // Clears the layout hook so no later test inherits one.
    ~KeyNameTest() override { set_key_char_hook({}); }
};

TEST_F(KeyNameTest, NamesOfCodes) {
    struct Case {
        const char* what;
        std::uint32_t code;
        KeyCharHook hook;
        std::string name;
    };
    // Layout letters are upper-cased, and a 0 answer falls back to the built-in character. Codes
    // with the 0x80 bit are extended keys, named without the layout. KEY n shows the code without
    // that bit in decimal, so 0xDB gives 91 and 0x90 gives 16. Codes 257 to 261 are mouse buttons
    // 1 to 5. 0, 256 and 262 upward are NONE, including 0x10010, whose low byte alone would be Q.
    const Case cases[] = {
        {"Q without a hook", 0x10, {}, "Q"},
        {"Q on a US layout", 0x10, layout_with(0x10, 'q'), "Q"},
        {"the same key on a French layout", 0x10, layout_with(0x10, 'a'), "A"},
        {"hook answering 0 falls back", 0x10, layout_with(0x11, 'z'), "Q"},
        {"layout character above the built-in range", 0x59, layout_with(0x59, '#'), "#"},
        {"no built-in character from 89 on", 0x59, {}, "KEY 89"},
        {"less-than key", 0x56, {}, "<"},
        {"backquote", 0x29, {}, "`"},
        {"slash", 0x35, {}, "/"},
        {"space", 0x39, {}, "SPACE"},
        {"left shift", 0x2A, {}, "LEFT SHIFT"},
        {"right shift", 0x36, {}, "RIGHT SHIFT"},
        {"F1", 0x3B, {}, "F1"},
        {"F10", 0x44, {}, "F10"},
        {"F11", 0x57, {}, "F11"},
        {"F12", 0x58, {}, "F12"},
        {"keypad 7", 0x47, {}, "KEYPAD 7"},
        {"keypad 0", 0x52, {}, "KEYPAD 0"},
        {"keypad minus", 0x4A, {}, "KEYPAD -"},
        {"keypad dot", 0x53, {}, "KEYPAD ."},
        {"unnamed key", 0x54, {}, "KEY 84"},
        {"up arrow", 0xC8, {}, "UP ARROW"},
        {"keypad enter", 0x9C, {}, "KEYPAD ENTER"},
        {"right ctrl", 0x9D, {}, "RIGHT CTRL"},
        {"delete", 0xD3, {}, "DELETE"},
        {"unnamed extended key", 0xDB, {}, "KEY 91"},
        {"extended key ignores the layout", 0x90, layout_with(0x90, 'x'), "KEY 16"},
        {"left button", 257, {}, "LEFT MOUSE BUTTON"},
        {"middle button", 259, {}, "MIDDLE MOUSE BUTTON"},
        {"fifth button", 261, {}, "MOUSE BUTTON 5"},
        {"zero", 0, {}, "NONE"},
        {"256", 256, {}, "NONE"},
        {"above the buttons", 262, {}, "NONE"},
        {"far above", 0x10010, {}, "NONE"},
    };
    for (const Case& c : cases) {
        // Each case sets its own hook, and an empty one means no layout.
        set_key_char_hook(c.hook);
        EXPECT_EQ(key_name(c.code), c.name) << c.what;
    }
}

TEST_F(KeyNameTest, WordsAreTranslatedButCharactersFKeysAndNumbersAreNot) {
    TempDir languages;
    sample::write_interface_languages(languages.path());
    set_languages_folder(languages.path());
    apply_language_setting("fr");
    // The asserts make sure the French sample translates these words, so the checks below cannot
    // pass by accident.
    const std::string key = translate("KEY");
    const std::string keypad = translate("KEYPAD");
    ASSERT_NE(key, "KEY");
    ASSERT_NE(keypad, "KEYPAD");
    ASSERT_STRNE(translate("F11"), "F11");
    // Only the word is translated and the number stays decimal. F keys stay as they are although
    // F11 has a translation, and Q is unchanged.
    EXPECT_EQ(key_name(0xDB), key + " 91");
    EXPECT_EQ(key_name(0x54), key + " 84");
    EXPECT_EQ(key_name(0x47), keypad + " 7");
    EXPECT_EQ(key_name(0xC8), translate("UP ARROW"));
    EXPECT_NE(key_name(0xC8), "UP ARROW");
    EXPECT_EQ(key_name(0), translate("NONE"));
    EXPECT_EQ(key_name(0x57), "F11");
    EXPECT_EQ(key_name(0x3C), "F2");
    EXPECT_EQ(key_name(0x10), "Q");
}

}  // namespace
}  // namespace halvrost::testing
