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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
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
