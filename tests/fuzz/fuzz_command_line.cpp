// Any list of arguments (NUL-separated) gives either options or one line of error, never a crash;
// a refused command line sets no action, and the options read always make a valid frame and a
// finite gamma (one of 0 or below is taken, and shown as 1).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/command_line.h"
#include "nul_separated.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::vector<std::string_view> arguments = nul_separated_arguments(data, size);
    const CommandLine line = parse_command_line(arguments);
    if (!line.ok() && (line.action != CommandLineAction::run || line.error.find('\n') != std::string::npos)) std::abort();
    const LaunchOptions& o = line.options;
    const auto side_ok = [](std::int32_t side) { return side >= 1 && side <= max_frame_side; };
    if (!side_ok(o.frame_width) || !side_ok(o.frame_height)) std::abort();
    if (o.save_slot < first_save_slot || o.save_slot > last_save_slot || !std::isfinite(o.gamma)) std::abort();
    return 0;
}
