// The entry of the level editor: the standard descriptors held open, SDL told the program has its
// own entry; the rest is the editor's start-up (editor/editor_program.h) with the window of
// editor/editor_window.h.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "editor/editor_program.h"
#include "editor/editor_window.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    halvrost::keep_standard_descriptors_open();
    SDL_SetMainReady();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    namespace editor = halvrost::editor;
    const editor::EditorHost host{
        .game_program = editor::game_program_path(),
        .run_window = [](editor::EditorOptions options,
                         const editor::ScreenshotRequest& shot) {
            return editor::run_editor_window(std::move(options), shot, std::cerr);
        },
        .out = std::cout,
        .err = std::cerr};
    return editor::run_editor_program(arguments, host);
}
