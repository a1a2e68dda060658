#pragma once
// A long play of one sample game folder by a random player, and what it must never come to: the
// World's invariants broken (checked four times a second), a player who cannot move for 10 s of
// game time while the movement keys are held, or counts of items, processes and heap bytes that
// only grow. The player holds and lets go of the arrows (Shift runs), taps the action keys, saves
// and loads, opens and leaves the menu, and now and then takes any step of a PlayStep stream.
// Every few seconds of play a walk check lets go of every key, brings the game back into play and
// holds the arrows in turn until the player has moved. A crash ends the program, as it ends the
// game.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost {
class Game;
}

namespace halvrost::testing {

class PlayedGame;

// A sample game folder to play, and whether as the procedural run on a level generated from it.
struct SoakFolder {
    std::string_view name;
    bool procedural = false;
};

// The main folder, every game folder a new game starts in, and the procedural run on the
// generator kit's folder, which is made for it (its map 1 is the missions' source, without a start
// egg; the "unrecognised" folder stops the start).
std::span<const SoakFolder> soak_folders();
inline constexpr std::array<std::int32_t, 3> soak_frameskips{0, 2, 3};

struct SoakCase {
    std::string_view folder;  // the PlayedGame's sample game folder
    bool procedural = false;  // a procedural run on a generated level instead of a new game
    std::int32_t map = 1;     // the new game's map
    std::int32_t frameskip = 0;
    std::uint32_t seed = 0;
    std::uint64_t ticks = 0;  // frames of play
};

// "folder vastmark, procedural, map 1, frameskip 2, seed 7"
std::string describe(const SoakCase& soak);

// The maps of the game's data folder with an arrival egg, where a teleport can set the player
// down, by number.
std::vector<std::int32_t> maps_with_arrivals(Game& game);

// Lets go of every key, brings the game back into play and holds the arrows in turn until the
// player has moved, 10 s of play at most; why the player did not move, or empty (also when the
// game could not be brought into play, a screen opened or the player died meanwhile).
std::string walk_check(PlayedGame& played);

// Plays the case on `played`, a PlayedGame of the case's folder, from a fresh start; what went
// wrong first, with the frame it came at, or empty.
std::string soak_run(PlayedGame& played, const SoakCase& soak);

}  // namespace halvrost::testing
