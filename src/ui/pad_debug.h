#pragma once
// The input trace that the environment variable HALVROST_PAD_DEBUG switches on: every translated
// keyboard and controller event is written to standard output, which is then unbuffered.

#include <string>

#include "ui/key_stroke.h"

namespace halvrost {

inline constexpr const char* pad_debug_variable = "HALVROST_PAD_DEBUG";

// Whether HALVROST_PAD_DEBUG is set (to anything); read once, on the first call.
bool pad_debug_enabled();
// Makes standard output unbuffered when the trace is on; the main loop calls it once at start.
void start_pad_debug_output();

// The trace lines of a key stroke the main loop delivers: "[key] pad 48 ext down\n" for one from
// the controller, "[key] sdl keyboard 1e down shift\n" for one from the keyboard.
std::string pad_key_trace(const KeyStroke& stroke);
std::string keyboard_key_trace(const KeyStroke& stroke);

}  // namespace halvrost
