// The entry of the game program: SDL is told the program has its own entry, gives the folder the
// program was started from, and is shut down after the run; everything else is the game's
// start-up (game/program_entry.h).
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "game/command_line.h"
#include "game/fatal_message_box.h"
#include "game/main_loop.h"
#include "game/program_entry.h"
#include "platform/executable_path.h"
#include "update/open_url.h"

namespace {

std::filesystem::path sdl_base_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    const auto arguments = halvrost::program_arguments(argc, argv);
    const halvrost::ProgramHost host{.executable_folder = sdl_base_folder(),
                                     .executable = halvrost::executable_path(),
                                     .open_url = halvrost::open_url,
                                     .message_box = halvrost::show_fatal_message_box,
                                     .out = std::cout,
                                     .err = std::cerr,
                                     .interactive = halvrost::run_interactive,
                                     .shut_down = SDL_Quit};
    const int code = halvrost::run_game_program(arguments, host);
    SDL_Quit();
    return code;
}
