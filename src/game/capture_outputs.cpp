/*
 * Gathers the capture outputs whose paths name the program's own descriptors. It refuses any of
 * them on a descriptor that was closed at start, and any two that share one open file. It then
 * picks report and fault streams that no output writes into. Every check runs before any output is
 * written, so a refusal leaves no file behind.
 */
#include "game/capture_outputs.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_options.h"
#include "platform/file_error.h"
#include "platform/own_descriptor.h"

namespace halvrost {

namespace {

struct OutputAtDescriptor {
    const char* option;
    std::filesystem::path file;
    int fd;
};

// The run's outputs that lead to its own descriptors, in the order the run writes them.
std::vector<OutputAtDescriptor> outputs_at_descriptors(const LaunchOptions& options) {
    const std::pair<const char*, std::filesystem::path> outputs[] = {
        {"--wav", options.wav_file}, {"--save-to", options.save_to_file}, {"--png", options.png_file}};
    std::vector<OutputAtDescriptor> found;
    for (const auto& [option, file] : outputs) {
        // An empty path is an option not given; only paths for which own_descriptor yields a
        // descriptor enter the list.
        const std::optional<int> fd = file.empty() ? std::nullopt : own_descriptor(file);
        if (fd) found.push_back({option, file, *fd});
    }
    return found;
}

bool goes_into(const std::vector<OutputAtDescriptor>& outputs, int stream) {
    for (const OutputAtDescriptor& output : outputs)
        if (same_file_open(output.fd, stream)) return true;
    return false;
}

}  // namespace

CaptureTextStreams check_capture_outputs(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<OutputAtDescriptor> outputs = outputs_at_descriptors(options);
    for (const OutputAtDescriptor& output : outputs) refuse_closed_standard_descriptor(output.fd, output.file);
    for (std::size_t first = 0; first < outputs.size(); ++first) {
        for (std::size_t later = first + 1; later < outputs.size(); ++later) {
            const OutputAtDescriptor& a = outputs[first];
            const OutputAtDescriptor& b = outputs[later];
            // Pairs are compared in write order, so `a` is always the earlier output; a shared
            // file that keeps nothing lets the pair pass.
            if (same_file_open(a.fd, b.fd) && !keeps_nothing(a.fd))
                throw FileError("cannot write " + a.file.string() + " for " + a.option + ": " + b.option + " " +
                                b.file.string() + " goes into the same open file");
        }
    }
    std::ostream* const free_out = goes_into(outputs, standard_output_descriptor) ? nullptr : &out;
    std::ostream* const free_err = goes_into(outputs, standard_error_descriptor) ? nullptr : &err;
    // Example: with --png /dev/stdout, free_out is null, so the report and the faults both go to
    // err; if err's file is taken as well, both are null.
    return {.report = free_out ? free_out : free_err, .faults = free_err ? free_err : free_out};
}

}  // namespace halvrost
