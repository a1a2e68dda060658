#pragma once
// A long play of one sample game folder by a random player, and what it must never come to: the
// World's invariants broken (checked four times a second), a player who cannot move for 10 s of
// game time while the movement keys are held, or counts of items, processes and heap bytes that
// only grow. The player holds and lets go of the arrows (Shift runs), taps the action keys, saves
// and loads, opens and leaves the menu, and now and then takes any step of a PlayStep stream.
// Every few seconds of play a walk check lets go of every key, brings the game back into play and
// holds the arrows in turn until the player has moved. The counts are watched from the end of a
// game's first half minute, once its caches have filled. A crash ends the program, as it ends the
// game.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost {
class Game;
}

namespace halvrost::testing {

class PlayedGame;

// How a case's game starts on its folder.
enum class SoakStart {
    new_game,      // a new game on the case's map
    procedural,    // the procedural run, on a level generated from the folder's map 1
    editor_level,  // a new game on the level the editor's mission job generates from the folder
};

// A sample game folder to play (a PlayedGame's folder), and how.
struct SoakFolder {
    std::string_view name;
    SoakStart start = SoakStart::new_game;
};

// Every start the README shows and every game folder a new game starts in: new games of the main
// folder and of each game folder (the "unrecognised" folder stops the start), the procedural run
// and a new game of game-folders/vastmark, and a new game of the generator kit and the level the
// editor generates from it.
std::span<const SoakFolder> soak_folders();
// The frameskip setting plays two ways: below 2 only the actors off the view skip frames, from 2
// up every actor does (3 is what the options menu sets).
inline constexpr std::array<std::int32_t, 2> soak_frameskips{0, 3};

struct SoakCase {
    std::string_view folder;  // the PlayedGame's sample game folder
    SoakStart start = SoakStart::new_game;
    std::int32_t map = 1;  // the new game's map
    std::int32_t frameskip = 0;
    std::uint32_t seed = 0;
    std::uint64_t ticks = 0;  // frames of play
    // Done to the game once a second of play, for a test's own fault (a leak); may be empty.
    std::function<void(Game&)> each_second = nullptr;
};

// "folder vastmark, procedural, map 1, frameskip 3, seed 7"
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
