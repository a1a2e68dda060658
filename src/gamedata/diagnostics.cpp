/*
 * Sends diagnostic lines to one replaceable process-wide sink, or to stderr with a newline when
 * the sink is empty.
 */
#include "gamedata/diagnostics.h"

#include <cstdio>
#include <utility>

namespace halvrost {

namespace {

DiagnosticSink& current_sink() {
    static DiagnosticSink sink;
    return sink;
}

}  // namespace

void report_diagnostic(std::string_view line) {
    if (const DiagnosticSink& sink = current_sink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// Returns the sink it replaced, so a caller can put it back.
DiagnosticSink set_diagnostic_sink(DiagnosticSink sink) { return std::exchange(current_sink(), std::move(sink)); }

}  // namespace halvrost
