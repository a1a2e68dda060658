#pragma once
// The check that a writer replaces a link standing at the name it writes, instead of following it
// into the file the link leads to (a mod could point it at a shipped file).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "gamedata/file_io.h"
#include "support/file_text.h"

namespace halvrost::testing {

// Puts a link named `name` in `dir` to a file of its own there, writes through `write` at that
// name, and expects the written bytes in place of the link and the file it led to unchanged.
inline void expect_link_at_name_replaced(const std::filesystem::path& dir, const std::string& name,
                                         const std::function<void(const std::filesystem::path&)>& write,
                                         const Bytes& expected) {
    const std::filesystem::path linked = dir / name, shipped = dir / ("shipped-" + name);
    write_text(shipped, "shipped");
    std::filesystem::create_symlink(shipped, linked);
    write(linked);
    EXPECT_FALSE(std::filesystem::is_symlink(linked)) << name;
    EXPECT_EQ(read_whole_file(linked), expected) << name;
    EXPECT_EQ(read_text(shipped), "shipped") << name;
}

}  // namespace halvrost::testing
