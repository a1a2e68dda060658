#pragma once
// The kernel side of whatever the Game shows over a frozen world (modal screens, the message box,
// the title menu): a ModalProcess that does nothing, standing on a modal level of its own.

#include <cstdint>

namespace halvrost {

class Kernel;

// Adds a new ModalProcess on a new level and answers its pid (0 when the kernel is full). With
// `stop_frame` the kernel frame under way stops, so a script that opened a screen stops right after
// its intrinsic.
std::uint16_t open_modal_level(Kernel& kernel, bool stop_frame);

// Ends the process of `pid` (when it still lives) and drops the levels left empty.
void close_modal_level(Kernel& kernel, std::uint16_t pid);

}  // namespace halvrost
