// Every writer of a mod folder that the editor starts, the window's Save and the program's
// --mission, --generate and --regenerate jobs, given a mod folder that really reaches into the data
// folder through a link, a ".." or a bind mount (also into a data sub-folder kept on another disk
// and linked in), or whose place is a link that leads nowhere: each refuses as it refuses the data
// folder itself, and nothing under the test's folder changes, data copy and mod folder alike. A
// data folder that cannot be walked to its end refuses every writer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor_harness.h"
#include "editor_language.h"
#include "sample-data/generator_mods_data.h"
#include "support/bind_mount.h"
#include "support/child_program.h"
#include "support/folder_snapshot.h"
#include "support/ordinary_user.h"
#include "support/too_deep_folder.h"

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
    std::optional<BindMount> mount;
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
    return {mod, std::nullopt};
}

ReachingMod mod_with_mounted(const fs::path& source, const fs::path& name, const fs::path& work) {
    const fs::path mod = work / "mod";
    const fs::path target = name.empty() ? mod : mod / name;
    made_folder(target);
    return {mod, BindMount{source, target}};
}

// The data folder's STATIC moved to a disk of its own beside it and linked back in, as users keep
// game files on another disk; the mod's STATIC is a relative link to the data folder's.
ReachingMod mod_into_static_kept_elsewhere(const fs::path& data, const fs::path& work) {
    const fs::path disk = made_folder(work.parent_path() / "disk");
    fs::rename(data / "STATIC", disk / "STATIC");
    fs::create_directory_symlink(disk / "STATIC", data / "STATIC");
    return mod_with_linked(fs::relative(data, work / "mod") / "STATIC", "STATIC", work);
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
         return ReachingMod{work / "mod", std::nullopt};
     }},
    {"'..' climbing out of a link into the data folder",
     [](const fs::path& data, const fs::path& work) {
         fs::create_directory_symlink(data / "STATIC", work / "static");
         return ReachingMod{work / "static" / "..", std::nullopt};
     }},
    {"STATIC linked to the data folder's STATIC kept on another disk", mod_into_static_kept_elsewhere},
    {"SAVEGAME linked to the player's saves in the data folder",
     [](const fs::path& data, const fs::path& work) {
         made_folder(data / "SAVEGAME");
         return mod_with_linked(data / "SAVEGAME", "SAVEGAME", work);
     }},
    {"STATIC a link to nothing yet in the data folder",
     [](const fs::path& data, const fs::path& work) { return mod_with_linked(data / "NEW", "STATIC", work); }},
};

const ReachingSetUp mounted_set_ups[] = {
    {"STATIC bind-mounted from the data folder's",
     [](const fs::path& data, const fs::path& work) { return mod_with_mounted(data / "STATIC", "STATIC", work); }},
    {"mod folder bind-mounted from the data folder",
     [](const fs::path& data, const fs::path& work) { return mod_with_mounted(data, "", work); }},
};

const std::string data_refusal = "no mod folder: the original data are never overwritten";

// What one writer did with the mod folder: whether it refused it with the expected text, and what
// it said.
struct WriterRun {
    bool refused = false;
    std::string said;
};

WriterRun editor_job(const fs::path& data, std::vector<std::string> arguments, const std::string& refusal) {
    arguments.insert(arguments.begin(), {"halvrost-ashgrave-editor", data.string()});
    const halvrost::testing::ChildRun r = halvrost::testing::run_child_program(HALVROST_EDITOR_PROGRAM, arguments);
    return {.refused = r.exit_code == 1 && r.err == "error: " + refusal + "\n", .said = r.err};
}

WriterRun save_in_window(EditorHarness& harness, const fs::path& mod, const std::string& refusal) {
    const test::InLanguage in(test::english);
    EditorApp& app = harness.open();
    const MapItem previous = app.items.front();
    app.items.front().quality = 5;
    app.record_change(previous);
    app.close_edit_group();
    app.mod_folder_text = mod.string();
    const bool saved = app.save();
    const std::string status = refusal == data_refusal
                                   ? "The mod folder is the data folder: set another folder before saving."
                                   : "Save failed: " + refusal;
    return {.refused = !saved && app.unsaved() && app.status == status, .said = app.status};
}

struct Writer {
    const char* name;
    WriterRun (*run)(EditorHarness& harness, const fs::path& mod, const std::string& refusal);
};

const Writer save_writer{"Save", save_in_window};
const Writer mission_writer{"--mission", [](EditorHarness& harness, const fs::path& mod, const std::string& refusal) {
                                return editor_job(harness.data(), {"--mission", "5", "--mod", mod.string()}, refusal);
                            }};
const Writer generate_writer{
    "--generate", [](EditorHarness& harness, const fs::path& mod, const std::string& refusal) {
        return editor_job(harness.data(), {"--generate", "7", "--levels", "2", "--mod", mod.string()}, refusal);
    }};
// Rebuilds the levels that the mod folder's own VASTMARK.JSON records, in place.
const Writer regenerate_writer{"--regenerate",
                               [](EditorHarness& harness, const fs::path& mod, const std::string& refusal) {
                                   return editor_job(harness.data(), {"--regenerate", mod.string()}, refusal);
                               }};
// Rebuilds the levels recorded in the sample's records folder (set up in work/records) into the
// mod folder.
const Writer regenerate_into_writer{
    "--regenerate with --mod", [](EditorHarness& harness, const fs::path& mod, const std::string& refusal) {
        const fs::path records = harness.dir() / "work" / "records" / sample::generator_mods::regenerate;
        return editor_job(harness.data(), {"--regenerate", records.string(), "--mod", mod.string()}, refusal);
    }};
const Writer all_writers[] = {save_writer, mission_writer, generate_writer, regenerate_writer, regenerate_into_writer};

// The set-up on a fresh copy of the data: the writer refuses, and not a byte under the test's
// folder changes. A set-up with a bind mount runs the writer where the mount is made, and skips
// with the system's reason where none can be.
void expect_refused(const Writer& writer, const ReachingSetUp& set_up) {
    EditorHarness harness;
    const fs::path work = made_folder(harness.dir() / "work");
    sample::write_generator_mods(work / "records");
    const ReachingMod mod = set_up.make(harness.data(), work);
    // The records to rebuild, where the mod folder's own would be (through its links too, and at
    // the source of a mount of the whole mod folder, which only the writer sees).
    const fs::path records = mod.mount && mod.mount->target == mod.folder ? mod.mount->source : mod.folder;
    fs::copy_file(work / "records" / sample::generator_mods::regenerate / "VASTMARK.JSON", records / "VASTMARK.JSON",
                  fs::copy_options::overwrite_existing);
    const halvrost::testing::FolderSnapshot before = folder_snapshot(harness.dir().path());
    WriterRun run;
    if (mod.mount) {
        const halvrost::testing::MountedRun mounted = halvrost::testing::run_with_bind_mounts({*mod.mount}, [&] {
            const WriterRun in_namespace = writer.run(harness, mod.folder, data_refusal);
            return std::string(in_namespace.refused ? "refused: " : "not refused: ") + in_namespace.said;
        });
        if (!mounted.mounted) GTEST_SKIP() << "no bind mount here, so that set-up is not tried: " << mounted.why_not;
        run = {.refused = mounted.result.starts_with("refused: "), .said = mounted.result};
    } else {
        run = writer.run(harness, mod.folder, data_refusal);
    }
    EXPECT_TRUE(run.refused) << writer.name << ", " << set_up.name << ": " << run.said;
    EXPECT_EQ(folder_snapshot(harness.dir().path()), before) << writer.name << ", " << set_up.name;
}

void expect_linked_refused(const Writer& writer) {
    for (const ReachingSetUp& set_up : linked_set_ups) expect_refused(writer, set_up);
}

void expect_mounted_refused(const Writer& writer) {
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

// The walk over the data folder ends early on a path too long to open: every writer refuses, naming
// where and why, rather than judge by the part it walked.
TEST(ModIntoData, WritersRefuseADataFolderTheyCannotWalkToItsEnd) {
    for (const Writer& writer : all_writers) {
        EditorHarness harness;
        const fs::path work = made_folder(harness.dir() / "work");
        const halvrost::testing::TooDeepFolder deep(harness.data() / "USECODE");
        ASSERT_TRUE(deep.made());
        const fs::path mod = made_folder(work / "mod");
        sample::write_generator_mods(work / "records");
        fs::copy_file(work / "records" / sample::generator_mods::regenerate / "VASTMARK.JSON", mod / "VASTMARK.JSON");
        const std::string refusal =
            "cannot check the data folder: " + deep.first_too_long().string() +
            ": File name too long";
        const halvrost::testing::FolderSnapshot before = folder_snapshot(mod);
        const WriterRun run = writer.run(harness, mod, refusal);
        EXPECT_TRUE(run.refused) << writer.name << ": " << run.said;
        EXPECT_EQ(folder_snapshot(mod), before) << writer.name;
    }
}

// The data folder as a user had it: its STATIC kept on another disk and linked in, a mod whose
// STATIC links to the data folder's, run as an ordinary user (root passes over the folder's mode).
// Mode 0311 lets the user and every writer read through the data folder but not list it: the walk
// cannot finish there, so each writer refuses, naming it. Mode 0711 lets the walk list it, and the
// mod is refused as reaching the data.
TEST(ModIntoData, WritersRefuseADataFolderTheyMayEnterButNotList) {
    for (const Writer& writer : all_writers) {
        for (const halvrost::testing::EnteringRights& r : halvrost::testing::entering_rights) {
            EditorHarness harness;
            const fs::path work = made_folder(harness.dir() / "work");
            sample::write_generator_mods(work / "records");
            const ReachingMod mod = mod_into_static_kept_elsewhere(harness.data(), work);
            fs::copy_file(work / "records" / sample::generator_mods::regenerate / "VASTMARK.JSON",
                          mod.folder / "VASTMARK.JSON");
            const halvrost::testing::FolderSnapshot before = folder_snapshot(harness.dir().path());
            const std::string refusal =
                r.listed ? data_refusal
                         : "cannot check the data folder: " + harness.data().string() + ": Permission denied";
            const halvrost::testing::ChildWork run =
                halvrost::testing::run_as_ordinary_user_with_mode(harness.dir().path(), harness.data(), r.mode, [&] {
                    const WriterRun in_child = writer.run(harness, mod.folder, refusal);
                    return std::string(in_child.refused ? "refused: " : "not refused: ") + in_child.said;
                });
            ASSERT_TRUE(run.ran) << run.why_not;
            EXPECT_TRUE(run.result.starts_with("refused: ")) << writer.name << ", " << r.name << ": " << run.result;
            EXPECT_EQ(folder_snapshot(harness.dir().path()), before) << writer.name << ", " << r.name;
        }
    }
}

}  // namespace
}  // namespace halvrost::editor
