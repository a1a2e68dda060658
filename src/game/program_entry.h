#pragma once
// The game program's start-up, from the command line to the end of its run, without the calls
// that need SDL: the SDL entry file hands in what those calls found and shuts SDL down after.
//
// Exit codes (game/program_messages.h): 0 for --version and a capture run without script faults;
// 1 for a refused command line (one line on `err`), a fatal error ("error: %s\n" on `err` and the
// message box), a run that needs a part not built yet, or a failed restart after an update ("the
// update is installed, but %s could not be started again: start it by hand\n"); 2 for a capture run
// whose scripts faulted; 0 for an interactive run otherwise. --check-online and --install-update DIR
// end with their own codes (update/online_commands.h).

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "game/program_messages.h"
#include "platform/local_time.h"
#include "update/online_model.h"

namespace halvrost {

class Game;
struct GpuLighting;
struct LaunchOptions;
struct RenderStats;
struct Surface8;

// The windowed run (game/main_loop.h): true when an installed update asks for a restart.
using InteractiveRun = std::function<bool(Game& game, const LaunchOptions& options, Surface8& frame,
                                          RenderStats& stats, GpuLighting& gpu, std::ostream& err)>;

struct ProgramHost {
    std::filesystem::path executable_folder;  // where the program was started from; empty when unknown
    std::filesystem::path executable;         // the running program's file (executable_path); empty when unknown
    OpenUrlHook open_url;                     // opens the release page in the browser; may be empty
    FatalMessageBox message_box;              // may be empty
    std::ostream& out;
    std::ostream& err;
    InteractiveRun interactive = {};       // empty: a run without --png is refused
    std::function<void()> shut_down = {};  // ends SDL before a restart after an update
    std::function<std::optional<std::tm>()> local_time = local_time_now;  // today, for the seasonal picture
};

// Reads the arguments after the program's name and runs what they ask for. Never throws.
int run_game_program(std::span<const std::string_view> arguments, const ProgramHost& host);

}  // namespace halvrost
