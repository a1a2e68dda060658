// Any list of arguments (NUL-separated) gives a command line or one of its two documented
// refusals ("is not a number", "is out of range"), never a crash; the job chosen always has a
// mod folder.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_command_line.h"
#include "nul_separated.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor;
    const std::vector<std::string_view> arguments = nul_separated_arguments(data, size);
    try {
        const EditorCommandLine line = read_editor_command_line(arguments);
        if (line.help) return 0;
        const EditorJob job = choose_editor_job(line);
        if (job.kind != EditorJobKind::window && !line.mod_given && job.mod_folder.empty()) std::abort();
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        if (!message.ends_with("is not a number") && !message.ends_with("is out of range")) std::abort();
    }
    return 0;
}
