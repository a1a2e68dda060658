#include "platform/write_in_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/error_text.h"
#include "support/fifo_reader.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> text_span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What each kind of writing into a name takes, judged on what the opening reached: a FIFO (the
// stand-in for a device) directly or through a link, a file of one name; and what it refuses,
// leaving it as it was, with why: a file where a device was asked for, a file through a link or of
// two names, a FIFO where a file was asked for (never waited on), nothing at all.
TEST(WriteInPlace, WritesOnlyIntoWhatItsTargetAllows) {
    struct Case {
        const char* name;
        InPlace target;
        std::function<void(const fs::path& name, const fs::path& elsewhere)> make;
        std::string refusal;  // empty: written
        std::string reached;  // what the FIFO's reader got, else the file's content (the one elsewhere when made)
    };
    const auto fifo_at = [](const fs::path& path) { return std::make_unique<testing::FifoReader>(path); };
    std::unique_ptr<testing::FifoReader> reader;
    const Case cases[] = {
        {"a FIFO", InPlace::device_or_fifo, [&](const fs::path& name, const fs::path&) { reader = fifo_at(name); }, "",
         "new"},
        {"a link to a FIFO", InPlace::device_or_fifo,
         [&](const fs::path& name, const fs::path& elsewhere) {
             reader = fifo_at(elsewhere);
             fs::create_symlink(elsewhere, name);
         },
         "", "new"},
        {"a file where a device is asked for", InPlace::device_or_fifo,
         [](const fs::path& name, const fs::path&) { testing::write_text(name, "old"); },
         "it changed while it was opened", "old"},
        {"a file of one name", InPlace::sole_file,
         [](const fs::path& name, const fs::path&) { testing::write_text(name, "old, and longer"); }, "", "new"},
        {"a file of two names", InPlace::sole_file,
         [](const fs::path& name, const fs::path& elsewhere) {
             testing::write_text(elsewhere, "old");
             fs::create_hard_link(elsewhere, name);
         },
         "it has a second name (a hard link), and its folder takes no new file", "old"},
        {"a link to a file of one name", InPlace::sole_file,
         [](const fs::path& name, const fs::path& elsewhere) {
             testing::write_text(elsewhere, "old");
             fs::create_symlink(elsewhere, name);
         },
         "it is a link, and its folder takes no new file", "old"},
        {"a FIFO where a file is asked for, with no reader", InPlace::sole_file,
         [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         "No such device or address", ""},
        {"nothing", InPlace::sole_file, [](const fs::path&, const fs::path&) {}, "No such file or directory", ""},
    };
    for (const Case& c : cases) {
        const testing::TempDir dir;
        const fs::path name = dir / "out", elsewhere = dir / "elsewhere";
        reader.reset();
        c.make(name, elsewhere);
        const fs::file_type before = fs::symlink_status(name).type();
        const std::string error = testing::error_text([&] { write_in_place(name, text_span("new"), c.target); });
        EXPECT_EQ(error, c.refusal.empty() ? "" : "cannot write " + name.string() + ": " + c.refusal) << c.name;
        EXPECT_EQ(fs::symlink_status(name).type(), before) << c.name;
        const fs::path file = fs::exists(elsewhere) ? elsewhere : name;
        EXPECT_EQ(reader ? reader->finish() : fs::is_fifo(file) ? "" : testing::read_text(file), c.reached) << c.name;
    }
}

}  // namespace
}  // namespace halvrost
