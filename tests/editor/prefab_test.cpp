// Prefab files: their bytes, reading the prefabs folder, saving the selection and the prefab tool.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/editor_app.h"
#include "editor/prefab_file.h"
#include "editor_language.h"
#include "gamedata/file_io.h"
#include "gen/map_items.h"
#include "support/temp_dir.h"
#include "view_fixture.h"
#include "world/world.h"

namespace halvrost::editor {
namespace {

using test::make_item;
using test::placed;
using test::ViewFixture;
namespace vs = test::view_shape;

// Builds a prefab that reaches the ends of its ranges: anchors at 65535, 0 and 255, a second item
// at x 65535, and a box with nonzero z, flags and next that holds one contained item, so a round
// trip must carry nested contents and every edge value.
Prefab sample_prefab() {
    MapItem box = make_item(1, 60, 3, 0x1234, 0x56, 0x78, 400, 500);
    box.z = 9;
    box.flags = 0x21;
    box.next = 77;
    MapItem inside = make_item(2, 61, 1, 2, 3, 4, 1, 0);
    inside.flags = gen::map_item_flag::contained;
    box.contents = {inside};
    return {.anchor_x = 65535,
            .anchor_y = 0,
            .anchor_z = 255,
            .source_map = 12,
            .items = {box, make_item(3, 62, 0, 9, 0, 0, 65535, 0)}};
}

// The unnamed ofstream is closed at the end of the statement, so the file is complete before any
// later read of the folder.
void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Encodes, checks the four-byte magic, appends stray bytes and decodes; decoding must stop after
// the records it reads and ignore what follows.
TEST(PrefabFile, RoundTripKeepsEveryFieldButTheIds) {
    const Prefab saved = sample_prefab();
    Bytes bytes = prefab_encode(saved);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "HPF1");
    append_bytes(bytes, Bytes(7, 0xEE));  // stray bytes after the records
    const std::optional<Prefab> read = prefab_decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->anchor_x, 65535);
    EXPECT_EQ(read->anchor_y, 0);
    EXPECT_EQ(read->anchor_z, 255);
    EXPECT_EQ(read->source_map, 12);
    ASSERT_EQ(read->items.size(), 2u);
    // Comparing the encoded bytes checks every field at once; since the ids below differ while
    // these bytes match, the encoding leaves ids out.
    EXPECT_EQ(gen::encode_map_items(read->items), gen::encode_map_items(saved.items)) << "same fields";
    // Decoding gives new ids, to the box and to its contained item alike.
    EXPECT_NE(read->items[0].id, 1) << "fresh ids";
    EXPECT_NE(read->items[0].contents.at(0).id, 2);
}

TEST(PrefabFile, BytesThatAreNoPrefabGiveNone) {
    const Bytes good = prefab_encode(sample_prefab());
    Bytes wrong_magic = good;
    wrong_magic[3] = '2';
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"11 bytes", Bytes(good.begin(), good.begin() + 11)},
                 {"12 bytes, no item", Bytes(good.begin(), good.begin() + 12)},
                 {"12 bytes and part of a record", Bytes(good.begin(), good.begin() + 27)},
                 {"wrong magic", wrong_magic}};
    // Each case must decode to none: nothing, a header one byte short of 12, a 12-byte header with
    // no item, a first record cut after 15 bytes, or the magic turned into HPF2.
    for (const auto& c : cases) EXPECT_FALSE(prefab_decode(c.bytes)) << c.name;
}

// Worked cases: '#' is dropped from 'a b#c'; dots, slashes and the bytes of é go from '../x/é-_9',
// leaving 'x-_9'; a name made only of dropped characters filters to empty, which saving treats as
// no name.
TEST(PrefabFile, TypedNamesKeepOnlyLettersDigitsSpaceDashAndUnderscore) {
    EXPECT_EQ(prefab_file_name("a b#c"), "a bc");
    EXPECT_EQ(prefab_file_name("../x/é-_9"), "x-_9");
    EXPECT_EQ(prefab_file_name("#!./"), "");
}

class Prefabs : public ::testing::Test {
protected:
    // Two blocks, both selected, with item 2 framed, so item 2 at 1100, 700, z 16 is the anchor;
    // the prefabs folder itself is not created here.
    Prefabs() {
        app().prefabs_folder = folder_.path() / "prefabs";
        app().usecode_classes.reset();
        app().items = {placed(1, vs::block, 1000, 600, 8), placed(2, vs::block, 1100, 700, 16)};
        app().selection = {1, 2};
        app().framed_id = 2;
    }
    EditorApp& app() { return fixture_.app(); }
    std::filesystem::path folder() const { return folder_.path() / "prefabs"; }

    testing::TempDir folder_;
    ViewFixture fixture_;
    test::InLanguage english_{test::english};
};

// Only regular files ending in lower-case .prefab that decode are listed: the sub.prefab folder,
// caps.PREFAB, bad.prefab with its broken magic and the 12-byte short.prefab are left out. Names
// sort by bytes, so B comes before a.
TEST_F(Prefabs, TheFolderListsValidPrefabsSortedByBytes) {
    std::filesystem::create_directories(folder() / "sub.prefab");
    const Bytes good = prefab_encode(sample_prefab());
    Bytes bad = good;
    bad[0] = 'X';
    for (const char* name : {"b.prefab", "B.prefab", "a.prefab"}) write_bytes(folder() / name, good);
    write_bytes(folder() / "caps.PREFAB", good);
    write_bytes(folder() / "bad.prefab", bad);
    write_bytes(folder() / "short.prefab", Bytes(good.begin(), good.begin() + 12));
    app().load_prefabs();
    std::vector<std::string> names;
    for (const NamedPrefab& p : app().prefabs) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b"}));
    std::filesystem::remove_all(folder());
    app().load_prefabs();
    EXPECT_TRUE(app().prefabs.empty()) << "a missing folder lists nothing";
}

TEST_F(Prefabs, SavingFiltersTheNameAndReadsTheListAgain) {
    app().save_prefab("a b#c");
    const std::filesystem::path path = folder() / "a bc.prefab";
    EXPECT_EQ(app().status, "Prefab saved: " + path.string());
    ASSERT_EQ(app().prefabs.size(), 1u);
    EXPECT_EQ(app().prefabs[0].name, "a bc");
    const Prefab& saved = app().prefabs[0].prefab;
    EXPECT_EQ(saved.anchor_x, 1100) << "anchored on the framed item";
    EXPECT_EQ(saved.anchor_z, 16);
    EXPECT_EQ(saved.source_map, app().map_number);
    EXPECT_EQ(saved.items.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder() / "a bc.prefab.tmp"));
}

// A name that filters to nothing stops the save before the folder is even made.
TEST_F(Prefabs, NamelessAndFailedSavesSaySoAndKeepTheOldFile) {
    app().save_prefab("#!");
    EXPECT_EQ(app().status, "Give the prefab a name (letters, digits, - and _).");
    EXPECT_FALSE(std::filesystem::exists(folder()));
    app().save_prefab("door");
    const Bytes first = read_whole_file(folder() / "door.prefab");
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directories(folder() / "door.prefab.tmp" / "x");
    // A one-item selection encodes differently from the first save, so unchanged bytes afterwards
    // show that the old file was left in place.
    app().selection = {1};
    app().save_prefab("door");
    EXPECT_EQ(app().status.rfind("Save failed: ", 0), 0u) << app().status;
    EXPECT_EQ(read_whole_file(folder() / "door.prefab"), first);
}

// Worked placement: the framed item 2 at 1100, 700, z 16 is the anchor and item 1 sits 100, 100
// and 8 below it, so a click at 3000, 3000 with work z 40 gives 3000, 3000, 40 and 2900, 2900, 32.
TEST_F(Prefabs, ThePrefabToolPlacesACopyAtTheWorkZ) {
    app().save_prefab("pair");
    app().tool = 10;
    // tool_value 0 indexes the first listed prefab, the only one saved here.
    app().tool_value = 0;
    app().work_z = 40;
    app().place_with_tool(3000, 3000);
    ASSERT_EQ(app().items.size(), 4u);
    EXPECT_EQ(app().items[2].x, 3000 - 100);
    EXPECT_EQ(app().items[2].y, 3000 - 100);
    EXPECT_EQ(app().items[3].x, 3000);
    EXPECT_EQ(app().items[3].z, 40);
    EXPECT_EQ(app().items[2].z, 32);
    EXPECT_EQ(app().tool, 10) << "the tool stays for the next copy";
    app().tool_value = 5;
    app().place_with_tool(3000, 3000);
    EXPECT_EQ(app().items.size(), 4u) << "no prefab of that index";
}

// Fourteen glob eggs: globs 13 down to 1 and a second glob 1. Equal kinds merge into one counted
// line, lines sort by their text's bytes so glob 10 follows glob 1, and 13 kinds are cut to 12
// lines.
TEST_F(Prefabs, TheTooltipCountsEqualKindsAndListsTwelve) {
    Prefab prefab;
    for (int glob = 13; glob >= 1; --glob) prefab.items.push_back(placed(0, vs::glob_egg, 0, 0, 0, glob));
    prefab.items.push_back(placed(0, vs::glob_egg, 0, 0, 0, 1));
    const std::vector<std::string> lines = app().prefab_contents(prefab);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "2 x glob 1");
    EXPECT_EQ(lines[1], "1 x glob 10") << "ascending by bytes";
}

}  // namespace
}  // namespace halvrost::editor
