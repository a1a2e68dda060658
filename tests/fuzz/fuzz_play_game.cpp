// The input is a player's session on the sample data (see support/play_step.h): key strokes,
// mouse moves and clicks, controller buttons and sticks, frames of play and drawing, and the
// scripts that open the terminal, the keypad and the shop; the menus, the function keys' save and
// load screens and the cheat keys are all within reach of the keys. One Game serves every input,
// put back to a fresh new game first. Nothing may crash, throw or hang, and the World's invariants
// must hold after every step.
//
// The short seeds each reach one thing (a menu, a screen, a save and load, the cheat keys, the
// controller, a walk with fire, a quit). The long ones play two minutes of game time each, about a
// thousand steps with frames drawn on each screen they open and every two seconds of walking, and
// end in laps of walking and firing: fight_every_weapon (map 1 holds no NPC, so its items are the
// targets) turns the cheats on, takes immortality and every weapon, walks to the map's chests and
// breakables and fires each weapon tapped, held, crouched and with the mouse; menu_tour goes
// through the menu's entries, every options row, the enhancement pages, the credits, help, the
// options from the game, the new-game chooser and the load list; save_play_load saves on the save
// screen, plays, loads on the load screen, then quick-saves, quick-loads and saves and loads
// through the menu; gamepad_laps walks, aims and fires with the sticks, triggers and buttons and
// opens the menu with Start; screens_at_length reads the terminal to its end, types on the keypad
// and buys in the shop, twice over; procedural_run starts the procedural run from the menu's title
// list and plays it with a quick save and load. The flags file lets inputs grow to thousands of
// steps.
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
