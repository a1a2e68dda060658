// The input is a player's session on the sample data (see support/play_step.h): key strokes,
// mouse moves and clicks, controller buttons and sticks, frames of play and drawing, and the
// scripts that open the terminal, the keypad and the shop; the menus, the function keys' save and
// load screens and the cheat keys are all within reach of the keys. One Game serves every input,
// put back to a fresh new game first. Nothing may crash, throw or hang, and the World's invariants
// must hold after every step.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/played_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static halvrost::testing::PlayedGame played;
    played.restart();
    if (const std::string broken = played.play(halvrost::ByteSpan(data, size)); !broken.empty()) {
        std::fprintf(stderr, "broken invariant, %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
