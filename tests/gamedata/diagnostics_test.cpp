/*
 * Checks that report_diagnostic hands each line to the sink installed by set_diagnostic_sink, and
 * that with an empty sink installed the line goes to standard error followed by a newline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/diagnostics.h"

namespace halvrost {
namespace {

TEST(Diagnostics, LinesGoToTheInstalledSinkOrElseToStandardError) {
    std::vector<std::string> lines;
    const DiagnosticSink before = set_diagnostic_sink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(before);
    report_diagnostic("one");
    report_diagnostic("two");
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));

    // set_diagnostic_sink returns the sink it replaces, so this gives back the lambda above and
    // leaves no sink installed for later tests.
    EXPECT_TRUE(set_diagnostic_sink({}));
    ::testing::internal::CaptureStderr();
    report_diagnostic("three");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "three\n");
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace halvrost
