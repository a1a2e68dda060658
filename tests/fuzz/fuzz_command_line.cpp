// Any list of arguments (NUL-separated) gives either options or one line of error, never a crash;
// a refused command line sets no action, and the options read always make a valid frame.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const CommandLine line = parse_command_line(arguments);
    if (!line.ok() && (line.action != CommandLineAction::run || line.error.find('\n') != std::string::npos)) std::abort();
    const LaunchOptions& o = line.options;
    const auto side_ok = [](std::int32_t side) { return side >= 1 && side <= max_frame_side; };
    if (!side_ok(o.frame_width) || !side_ok(o.frame_height)) std::abort();
    if (o.save_slot < first_save_slot || o.save_slot > last_save_slot || !(o.gamma > 0)) std::abort();
    return 0;
}
