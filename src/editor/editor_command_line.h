#pragma once
// The editor program's command line: its options, the usage text, and which of the jobs without a
// window (or the window itself) the options ask for. One table of options serves the reading and
// the usage text, so that the help lists every option the editor reads.
//
// Failures: a numeric option (other than --center) whose value has no digits at its start, a seed
// (--generate, --mission) with anything after its digits, or a value that does not fit its type,
// throws std::runtime_error ("--map: 'x' is not a number", "--mission: '12x' is not a number",
// "--levels: '99999999999' is out of range"). Nothing else fails.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "editor/editor_options.h"

namespace halvrost::editor {

struct EditorCommandLine {
    // data "data", mod "mods/mon-niveau", prefabs "prefabs"; game_program stays empty.
    EditorOptions options;
    bool help = false;  // --help or -h was read; nothing after it was
    std::string screenshot;  // empty: no screenshot
    std::int32_t screenshot_frames = 60;
    std::int64_t generate_seed = -1;  // negative: not given
    std::int32_t level_count = 1;
    std::int32_t biome = -1;  // negative: random
    bool mod_given = false;
    std::filesystem::path regenerate_folder;
    std::int32_t pieces_map = -1;      // negative: not given
    std::int64_t mission_seed = -1;    // negative: not given
    std::int32_t source_map = 1;
};

// One option of the command line: how it is read, and its line of the usage text.
struct EditorOption {
    std::string_view name;
    std::string_view value;    // the value's name in the usage text; empty: the option takes none
    std::string_view meaning;  // what it does, in a few words
    void (*read)(EditorCommandLine& line, std::string_view name, std::string_view value);
};

// Every option read_editor_command_line reads, in the order the usage text lists them.
std::span<const EditorOption> editor_options();

// The --help text: the command line's forms, then each option of editor_options with its value
// and meaning, one a line.
std::string editor_usage_text();

// Reads the arguments after the program's name, left to right. An option that takes a value but
// stands last is a bare argument; a bare argument names the data folder (the last one wins).
EditorCommandLine read_editor_command_line(std::span<const std::string_view> arguments);

// --center X,Y,Z read leniently into options: each part a decimal number up to the first other
// character, Y only after a "," and Z only after another; text that is no number reads as 0.
void read_center(std::string_view value, EditorOptions& options);

enum class EditorJobKind { pieces, mission, generator, window };

struct EditorJob {
    EditorJobKind kind = EditorJobKind::window;
    // The mod folder the job writes into: "mods/mission-" + seed, the regenerate folder or
    // "mods/gen-" + seed (the seed below) unless --mod was given.
    std::filesystem::path mod_folder;
    std::uint32_t seed = 0;  // the low 32 bits of the job's seed; 0 for a regenerate-only run
};

// The first job the command line asks for: room pieces, mission, generator, else the window.
EditorJob choose_editor_job(const EditorCommandLine& line);

}  // namespace halvrost::editor
