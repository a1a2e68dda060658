// The entry of the game program: the standard descriptors held open, the game's start-up
// (game/program_entry.h) from the folder of the program's own file, and SDL shut down after the run
// when the run loaded it (sdl_on_demand_sdl.h).
#include <filesystem>
#include <iostream>
#include <string>

#include "game/command_line.h"
#include "game/fatal_message_box.h"
#include "game/main_loop.h"
#include "game/program_entry.h"
#include "platform/executable_path.h"
#include "platform/standard_descriptors.h"
#include "sdl_on_demand_sdl.h"
#include "update/open_url.h"

int main(int argc, char** argv) {
    halvrost::keep_standard_descriptors_open();
    const auto arguments = halvrost::program_arguments(argc, argv);
    const std::filesystem::path executable = halvrost::executable_path();
    const halvrost::ProgramHost host{.executable_folder = executable.parent_path(),
                                     .executable = executable,
                                     .open_url = halvrost::open_url,
                                     .message_box = halvrost::show_fatal_message_box,
                                     .out = std::cout,
                                     .err = std::cerr,
                                     .interactive = halvrost::run_interactive,
                                     .shut_down = halvrost::quit_sdl_if_loaded};
    const int code = halvrost::run_game_program(arguments, host);
    halvrost::quit_sdl_if_loaded();
    return code;
}
