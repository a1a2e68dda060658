/*
 * Turns a binding code into the text the keyboard page shows for it. Codes 0, 256 and anything
 * above the last code become the translated "NONE", and mouse codes pick from the mouse-name
 * table. Keys without the extended bit go through plain_key_name, extended keys go through
 * extended_names, and "KEY n" is the last resort for both. For plain keys, key_char asks the
 * installed hook first, falls back to the built-in US runs and upper-cases letters. A printable
 * result is shown as itself before any name is looked up. The hook sits in a function-local
 * static, so set_key_char_hook affects every later call.
 */
#include "ui/key_name.h"

#include <array>
#include <string_view>
#include <utility>

#include "gamedata/languages.h"
#include "ui/key_stroke.h"

namespace halvrost {

namespace {

struct NamedKey {
    std::uint8_t scan;
    const char* name;
};

// Used only for non-extended keys, and only when key_char gave no printable character for the key.
constexpr std::array<NamedKey, 16> plain_names{{
    {0x01, "ESCAPE"}, {0x0E, "BACKSPACE"}, {0x0F, "TAB"}, {0x1C, "RETURN"}, {0x1D, "LEFT CTRL"},
    {0x2A, "LEFT SHIFT"}, {0x36, "RIGHT SHIFT"}, {0x37, "KEYPAD *"}, {0x38, "LEFT ALT"}, {0x39, "SPACE"},
    {0x3A, "CAPS LOCK"}, {0x45, "NUM LOCK"}, {0x46, "SCROLL LOCK"}, {0x4A, "KEYPAD -"}, {0x4E, "KEYPAD +"},
    {0x53, "KEYPAD ."},
}};

// Searched only for codes with the extended bit, which skip the character lookup, so scan 0x1C
// reads RETURN plain and KEYPAD ENTER extended.
constexpr std::array<NamedKey, 14> extended_names{{
    {0x1C, "KEYPAD ENTER"}, {0x1D, "RIGHT CTRL"}, {0x35, "KEYPAD /"}, {0x38, "RIGHT ALT"}, {0x47, "HOME"},
    {0x48, "UP ARROW"}, {0x49, "PAGE UP"}, {0x4B, "LEFT ARROW"}, {0x4D, "RIGHT ARROW"}, {0x4F, "END"},
    {0x50, "DOWN ARROW"}, {0x51, "PAGE DOWN"}, {0x52, "INSERT"}, {0x53, "DELETE"},
}};

// Indexed by code minus 257, so button 1 is index 0; key_name's range check keeps the index within
// 0 to 4.
constexpr std::array<const char*, 5> mouse_names{"LEFT MOUSE BUTTON", "RIGHT MOUSE BUTTON", "MIDDLE MOUSE BUTTON",
                                                 "MOUSE BUTTON 4", "MOUSE BUTTON 5"};

// Runs of the built-in US layout: the first scan code and the characters from it on.
struct CharRun {
    std::uint8_t first;
    std::string_view chars;
};
// A character belongs to the run's first scan code plus its position, e.g. 0x10 + 2 gives 'E';
// scan codes between runs have no character.
constexpr std::array<CharRun, 5> builtin_runs{{
    {0x02, "1234567890-="}, {0x10, "QWERTYUIOP[]"}, {0x1E, "ASDFGHJKL;'`"}, {0x2B, "\\ZXCVBNM,./"}, {0x56, "<"},
}};
// Every run ends below this limit, so higher scan codes skip the search and give 0.
constexpr std::uint8_t builtin_scan_limit = 89;

// F1 to F10 are contiguous and named by arithmetic; F11 and F12 lie elsewhere and are tested on
// their own.
constexpr std::uint8_t f1_scan = 0x3B, f10_scan = 0x44, f11_scan = 0x57, f12_scan = 0x58;
// The 12 scan codes from 0x47 to 0x52 line up with the 12 characters of keypad_chars.
constexpr std::uint8_t keypad_first = 0x47, keypad_last = 0x52;
// The keypad's characters from 0x47 on; the '-' and '+' keys have names of their own.
constexpr std::string_view keypad_chars = "789-456+1230";
// Space (32) is left out, so the space bar gets its name SPACE from plain_names instead of a
// blank.
constexpr std::uint8_t first_printable = 33, last_printable = 126;

// Empty until set_key_char_hook installs one, which makes key_char use the built-in runs alone.
KeyCharHook& char_hook() {
    static KeyCharHook hook;
    return hook;
}

// The scan >= run.first test decides the match, with the offset only checked against the run's
// length; e.g. 0x29 is 0x1E + 11, giving '`'.
std::uint8_t builtin_char(std::uint8_t scan) {
    if (scan >= builtin_scan_limit) return 0;
    for (const CharRun& run : builtin_runs) {
        const std::size_t offset = static_cast<std::size_t>(scan - run.first);
        if (scan >= run.first && offset < run.chars.size()) return static_cast<std::uint8_t>(run.chars[offset]);
    }
    return 0;
}

// The hook gets the full code while the fallback sees only the scan bits; a hook answer of 0 falls
// through to the US runs, and either source's lower-case letter is raised, so 'q' shows as "Q".
std::uint8_t key_char(std::uint16_t code) {
    std::uint8_t c = char_hook() ? char_hook()(code) : 0;
    if (c == 0) c = builtin_char(static_cast<std::uint8_t>(code & binding::scan_mask));
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
    return c;
}

// Linear search where the first match wins; nullptr lets the caller fall through to its next case.
template <std::size_t N>
const char* find_name(const std::array<NamedKey, N>& names, std::uint8_t scan) {
    for (const NamedKey& named : names)
        if (named.scan == scan) return named.name;
    return nullptr;
}

// The number is the scan code in decimal, e.g. scan 0x54 gives "KEY 84".
std::string numbered_key(std::uint8_t scan) { return std::string(translate("KEY")) + " " + std::to_string(scan); }

// Tried in order: character, F11/F12, name table, F1 to F10, keypad, number; e.g. 0x4C with no
// character lands in the keypad range at index 5 and gives "KEYPAD 5".
std::string plain_key_name(std::uint16_t code) {
    const auto scan = static_cast<std::uint8_t>(code & binding::scan_mask);
    if (const std::uint8_t c = key_char(code); c >= first_printable && c <= last_printable)
        return std::string(1, static_cast<char>(c));
    if (scan == f11_scan) return "F11";
    if (scan == f12_scan) return "F12";
    if (const char* name = find_name(plain_names, scan)) return translate(name);
    if (scan >= f1_scan && scan <= f10_scan) return "F" + std::to_string(scan - f1_scan + 1);
    if (scan >= keypad_first && scan <= keypad_last)
        return std::string(translate("KEYPAD")) + " " + keypad_chars[scan - keypad_first];
    return numbered_key(scan);
}

}  // namespace

// Replaces any earlier hook for all later key_name calls.
void set_key_char_hook(KeyCharHook hook) { char_hook() = std::move(hook); }

// 256 is the mouse base with no button, so it reads "NONE" like 0; e.g. 259 gives index 2, the
// middle button.
std::string key_name(std::uint32_t code) {
    if (code == 0 || code == binding::mouse_base || code > binding::last_code) return translate("NONE");
    if (code > binding::mouse_base) return translate(mouse_names[code - binding::mouse_base - 1]);
    // The checks above leave only codes below 256, so the narrowing keeps every bit.
    const auto key = static_cast<std::uint16_t>(code);
    if ((key & binding::extended_bit) == 0) return plain_key_name(key);
    const auto scan = static_cast<std::uint8_t>(key & binding::scan_mask);
    if (const char* name = find_name(extended_names, scan)) return translate(name);
    return numbered_key(scan);
}

}  // namespace halvrost
