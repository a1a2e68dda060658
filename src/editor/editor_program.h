#pragma once
// The editor program's start-up without the calls that need SDL: command line, data check,
// interface language, then one job without a window or the window that the host runs.
//
// Exit codes: 0 after --help, a closed window, a screenshot or a job that succeeded; 1 for a
// refused command line or a failed data-folder test ("error: %s\n" on `err`), a data folder
// without STATIC/FIXED.DAT, or a failed job or window; the generator job's own result otherwise.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "editor/editor_options.h"

namespace halvrost::editor {

struct ScreenshotRequest {
    std::string file;  // empty: no screenshot
    std::int32_t frames = 60;  // the frame written; 1 or less takes the first
};

struct EditorHost {
    std::filesystem::path game_program;  // where the game program is looked for
    // Opens the window and runs the frame loop; its exit code.
    std::function<int(EditorOptions, const ScreenshotRequest&)> run_window;
    std::ostream& out;
    std::ostream& err;
};

// The game program as "Test in game" looks for it: its file name in the editor's own folder, where
// the build and an install both put it; the bare file name when the folder is unknown (empty).
std::filesystem::path game_program_beside(const std::filesystem::path& editor_folder);

// Reads the arguments after the program's name and does what they ask. Never throws.
int run_editor_program(std::span<const std::string_view> arguments, const EditorHost& host);

}  // namespace halvrost::editor
