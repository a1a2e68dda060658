#pragma once
// key_name: the name the keyboard page shows for a binding code (see ui/key_stroke.h), and the
// key-character hook through which the keyboard layout names the character keys. Names are
// translated, except single characters, the F-key names and the number of the "KEY n" form.

#include <cstdint>
#include <functional>
#include <string>

namespace halvrost {

// The printable character the keyboard layout puts on the key of a binding code, 0 for none.
using KeyCharHook = std::function<std::uint8_t(std::uint16_t code)>;

// Installs the hook `key_name` asks first (the main loop installs `key_layout_char`); an empty
// function removes it. Global to the run; main thread only.
void set_key_char_hook(KeyCharHook hook);

// "NONE" for 0, 256 and codes above 261; the mouse buttons' names for 257 to 261; else the key's
// character (from the hook, or for scan codes below 89 the built-in US layout when the hook
// answers 0), its own name, "F1" to "F12", "KEYPAD " + its character, or "KEY " + its scan code.
std::string key_name(std::uint32_t code);

}  // namespace halvrost
