#pragma once
// The error message box of a fatal error, for report_fatal_error (game/program_messages.h).

#include <string_view>

namespace halvrost {

// Shows a modal error box and waits until the user closes it; returns at once when no box can be
// shown (no display, a dummy video driver).
void show_fatal_message_box(std::string_view title, std::string_view text);

}  // namespace halvrost
