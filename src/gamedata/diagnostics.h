#pragma once
// Where library code reports a problem it recovers from (a skipped language file, a setting that
// names nothing, install progress): one line of text at a time, without a line end. By default
// each line goes to standard error; a program with its own log window (the editor) redirects them.

#include <functional>
#include <string_view>

namespace halvrost {

using DiagnosticSink = std::function<void(std::string_view line)>;

// Sends one line to the current sink.
void report_diagnostic(std::string_view line);

// Installs the sink and returns the one it replaces; an empty sink restores standard error.
// Only the main thread reports or installs.
DiagnosticSink set_diagnostic_sink(DiagnosticSink sink);

}  // namespace halvrost
