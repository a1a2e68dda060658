// Every writer of a mod folder that the editor starts, the window's Save and the program's
// --mission, --generate and --regenerate jobs, given a mod folder that really reaches into the data
// folder through a link, a ".." or a bind mount: each refuses as it refuses the data folder itself,
// and nothing under the test's folder changes, data copy and mod folder alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "editor_language.h"
#include "sample-data/generator_mods_data.h"
#include "support/bind_mount.h"
#include "support/child_program.h"
#include "support/folder_snapshot.h"

namespace halvrost::editor {
namespace {

namespace fs = std::filesystem;
using halvrost::testing::BindMount;
using halvrost::testing::folder_snapshot;
using test::EditorHarness;

// A mod folder as the user writes it, and the bind mount that makes it reach the data folder while
// the writer runs.
struct ReachingMod {
    fs::path folder;
    std::unique_ptr<BindMount> mount;
};

struct ReachingSetUp {
    const char* name;
    ReachingMod (*make)(const fs::path& data, const fs::path& work);
};

fs::path made_folder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

ReachingMod mod_with_linked(const fs::path& target, const fs::path& name, const fs::path& work) {
    const fs::path mod = work / "mod";
    fs::create_directories((mod / name).parent_path());
    fs::create_symlink(target, mod / name);
    return {mod, nullptr};
}

ReachingMod mod_with_mounted(const fs::path& source, const fs::path& name, const fs::path& work) {
    const fs::path mod = work / "mod";
    made_folder(mod / name);
    return {mod, std::make_unique<BindMount>(source, mod / name)};
}

const ReachingSetUp linked_set_ups[] = {
    {"linked STATIC",
     [](const fs::path& data, const fs::path& work) { return mod_with_linked(data / "STATIC", "STATIC", work); }},
    {"linked FIXED.DAT",
     [](const fs::path& data, const fs::path& work) {
         return mod_with_linked(data / "STATIC/FIXED.DAT", "STATIC/FIXED.DAT", work);
     }},
    {"linked GLOB.FLX",
     [](const fs::path& data, const fs::path& work) {
         return mod_with_linked(data / "STATIC/GLOB.FLX", "STATIC/GLOB.FLX", work);
     }},
    {"STATIC linked to the data folder's USECODE",
     [](const fs::path& data, const fs::path& work) { return mod_with_linked(data / "USECODE", "STATIC", work); }},
    {"mod folder linked to the data folder",
     [](const fs::path& data, const fs::path& work) {
         fs::create_directory_symlink(data, work / "mod");
         return ReachingMod{work / "mod", nullptr};
     }},
    {"'..' climbing out of a link into the data folder",
     [](const fs::path& data, const fs::path& work) {
         fs::create_directory_symlink(data / "STATIC", work / "static");
         return ReachingMod{work / "static" / "..", nullptr};
     }},
};

const ReachingSetUp mounted_set_ups[] = {
    {"STATIC bind-mounted from the data folder's",
     [](const fs::path& data, const fs::path& work) { return mod_with_mounted(data / "STATIC", "STATIC", work); }},
    {"mod folder bind-mounted from the data folder",
     [](const fs::path& data, const fs::path& work) { return mod_with_mounted(data, "", work); }},
};

const std::string data_refusal = "no mod folder: the original data are never overwritten";

// What one writer did with the mod folder: whether it refused it as it refuses the data folder,
// and what it said.
struct WriterRun {
    bool refused = false;
    std::string said;
};

WriterRun editor_job(const fs::path& data, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"halvrost-ashgrave-editor", data.string()});
    const halvrost::testing::ChildRun r = halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, arguments);
    return {.refused = r.exit_code == 1 && r.err == "error: " + data_refusal + "\n", .said = r.err};
}

WriterRun save_in_window(EditorHarness& harness, const fs::path& mod) {
    const test::InLanguage in(test::english);
    EditorApp& app = harness.open();
    const MapItem previous = app.items.front();
    app.items.front().quality = 5;
    app.record_change(previous);
    app.close_edit_group();
    app.mod_folder_text = mod.string();
    const bool saved = app.save();
    return {.refused = !saved && app.unsaved() &&
                       app.status == "The mod folder is the data folder: set another folder before saving.",
            .said = app.status};
}

struct Writer {
    const char* name;
    WriterRun (*run)(EditorHarness& harness, const fs::path& mod);
};

const Writer save_writer{"Save", save_in_window};
const Writer mission_writer{"--mission", [](EditorHarness& harness, const fs::path& mod) {
                                return editor_job(harness.data(), {"--mission", "5", "--mod", mod.string()});
                            }};
const Writer generate_writer{
    "--generate", [](EditorHarness& harness, const fs::path& mod) {
        return editor_job(harness.data(), {"--generate", "7", "--levels", "2", "--mod", mod.string()});
    }};
// Rebuilds the levels that the mod folder's own VASTMARK.JSON records, in place.
const Writer regenerate_writer{"--regenerate", [](EditorHarness& harness, const fs::path& mod) {
                                   return editor_job(harness.data(), {"--regenerate", mod.string()});
                               }};

// The set-up on a fresh copy of the data: the writer refuses, and not a byte under the test's
// folder changes.
void expect_refused(const Writer& writer, const ReachingSetUp& set_up) {
    EditorHarness harness;
    const fs::path work = made_folder(harness.dir() / "work");
    sample::write_generator_mods(work / "records");
    ReachingMod mod = set_up.make(harness.data(), work);
    if (mod.mount && !mod.mount->mounted()) {
        ADD_FAILURE() << mod.mount->error();
        return;
    }
    // The records to rebuild, where the mod folder's own would be (through its links too).
    fs::copy_file(work / "records" / sample::generator_mods::regenerate / "VASTMARK.JSON", mod.folder / "VASTMARK.JSON",
                  fs::copy_options::overwrite_existing);
    const halvrost::testing::FolderSnapshot before = folder_snapshot(harness.dir().path());
    const WriterRun run = writer.run(harness, mod.folder);
    EXPECT_TRUE(run.refused) << writer.name << ", " << set_up.name << ": " << run.said;
    EXPECT_EQ(folder_snapshot(harness.dir().path()), before) << writer.name << ", " << set_up.name;
}

void expect_linked_refused(const Writer& writer) {
    for (const ReachingSetUp& set_up : linked_set_ups) expect_refused(writer, set_up);
}

// Skips, saying why, where the test may not mount.
void expect_mounted_refused(const Writer& writer) {
    {
        const halvrost::testing::TempDir probe;
        fs::create_directories(probe / "source");
        fs::create_directories(probe / "target");
        const BindMount mount(probe / "source", probe / "target");
        if (!mount.mounted()) GTEST_SKIP() << "no bind mount here, so that set-up is not tried: " << mount.error();
    }
    for (const ReachingSetUp& set_up : mounted_set_ups) expect_refused(writer, set_up);
}

TEST(ModIntoData, SaveInTheWindowRefusesModsReachingTheData) { expect_linked_refused(save_writer); }
TEST(ModIntoData, MissionJobRefusesModsReachingTheData) { expect_linked_refused(mission_writer); }
TEST(ModIntoData, GenerateJobRefusesModsReachingTheData) { expect_linked_refused(generate_writer); }
TEST(ModIntoData, RegenerateJobRefusesModsReachingTheData) { expect_linked_refused(regenerate_writer); }

TEST(ModIntoData, SaveInTheWindowRefusesBindMountsOfTheData) { expect_mounted_refused(save_writer); }
TEST(ModIntoData, MissionJobRefusesBindMountsOfTheData) { expect_mounted_refused(mission_writer); }
TEST(ModIntoData, GenerateJobRefusesBindMountsOfTheData) { expect_mounted_refused(generate_writer); }
TEST(ModIntoData, RegenerateJobRefusesBindMountsOfTheData) { expect_mounted_refused(regenerate_writer); }

}  // namespace
}  // namespace halvrost::editor
