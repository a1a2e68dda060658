/*
 * Builds the input trace. Whether the trace is on is read from the environment once and cached,
 * start_pad_debug_output unbuffers standard output only in that case, and the two trace builders
 * format a stroke's scan code in hex with its extended and down flags.
 */
#include "ui/pad_debug.h"

#include <cstdio>
#include <cstdlib>

namespace halvrost {
namespace {

const char* extended_text(const KeyStroke& stroke) { return stroke.ext != 0 ? " ext" : ""; }
const char* down_text(const KeyStroke& stroke) { return stroke.down != 0 ? "down" : "up"; }

}  // namespace

bool pad_debug_enabled() {
    // A function-local static, so the environment is read on the first call only; setting the
    // variable later changes nothing.
    static const bool enabled = std::getenv(pad_debug_variable) != nullptr;
    return enabled;
}

void start_pad_debug_output() {
    if (pad_debug_enabled()) std::setvbuf(stdout, nullptr, _IONBF, 0);
}

std::string pad_key_trace(const KeyStroke& stroke) {
    char line[64];
    std::snprintf(line, sizeof line, "[key] pad %02x%s %s\n", stroke.scan, extended_text(stroke), down_text(stroke));
    return line;
}

std::string keyboard_key_trace(const KeyStroke& stroke) {
    char line[64];
    std::snprintf(line, sizeof line, "[key] sdl keyboard %02x%s %s%s\n", stroke.scan, extended_text(stroke),
                  down_text(stroke), (stroke.mods & key_mod::shift) != 0 ? " shift" : "");
    return line;
}

}  // namespace halvrost
