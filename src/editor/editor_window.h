#pragma once
// The editor's window: SDL, the renderer and Dear ImGui around one EditorApp (editor_window_sdl.cpp).

#include <filesystem>
#include <ostream>

#include "editor/editor_options.h"
#include "editor/editor_program.h"

namespace halvrost::editor {

// Opens the window and runs the frame loop until the user quits or the screenshot is written.
// Exit code 0; 1 after an SDL failure ("SDL_Init: %s\n" or "SDL: %s\n" on `err`) or a fatal error
// while the EditorApp is made or runs a frame ("error: %s\n" on `err` and an error message box).
int run_editor_window(EditorOptions options, const ScreenshotRequest& screenshot, std::ostream& err);

// game_program_beside the folder of the editor's executable as SDL gives it. Whether the file
// exists is not tested.
std::filesystem::path game_program_path();

}  // namespace halvrost::editor
