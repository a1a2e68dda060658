/*
 * Tests the loading of ceiling light kinds and of per-map light lists from the light folders. The
 * fixture makes two temporary folders, registers their ceiling_lights subfolders in that order,
 * and routes diagnostics into a vector; its destructor restores the previous sink and clears the
 * folders. Tests write kinds.json or mapNNN.json files and read light_kinds(), map_lights() or the
 * light records that add_lights appends. Results are cached until set_light_folders is called
 * again, so files must be written before the first read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gamedata/diagnostics.h"
#include "lighting/ceiling_lights.h"
#include "lighting/lighting_space.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

// The two TempDirs are members and built before the constructor body runs, so their paths exist
// when the subfolders are made.
class CeilingLightsTest : public ::testing::Test {
protected:
    CeilingLightsTest() {
        std::filesystem::create_directories(first / "ceiling_lights");
        std::filesystem::create_directories(second / "ceiling_lights");
        set_light_folders({first / "ceiling_lights", second / "ceiling_lights"});
        // The old sink is kept so the destructor can put it back; every diagnostic line is stored
        // for the tests to check.
        previous_sink = set_diagnostic_sink([this](std::string_view line) { reported.emplace_back(line); });
    }
    ~CeilingLightsTest() override {
        set_diagnostic_sink(previous_sink);
        // Clearing the folders also drops what was loaded, so one test's files never reach the
        // next.
        set_light_folders({});
    }

    // Binary mode keeps the text byte for byte; the stream closes at the end of the statement,
    // before anything reads the file.
    static void write(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Looks a kind up by name; a missing name throws so the test fails loudly instead of reading a
    // bad reference.
    const CeilingLightKind& kind(std::string_view name) {
        for (const CeilingLightKind& k : light_kinds())
            if (k.name == name) return k;
        throw std::runtime_error("no kind " + std::string(name));
    }

    TempDir first, second;
    std::vector<std::string> reported;
    DiagnosticSink previous_sink;
};

// Seven kinds: five built in (warm first, red fifth), then blue and wide appended in file order;
// "skipped", which is no object, adds nothing.
TEST_F(CeilingLightsTest, KindsFileRedefinesAddsAndClamps) {
    write(first / "ceiling_lights/kinds.json", R"({"kinds": {
        "warm": {"colour": [0.5, "x", 0.25], "strength": -3},
        "blue": {"colour": [0.1, 0.2, 1.0]},
        "wide": {"radius": 0.5, "dim": 2, "colour": [1, 1]},
        "skipped": 7
    }})");
    const std::vector<CeilingLightKind>& kinds = light_kinds();
    ASSERT_EQ(kinds.size(), 7u);
    EXPECT_EQ(kinds[0].name, "warm");
    EXPECT_FLOAT_EQ(kinds[0].r, 0.5f);
    // "x" is no number, so green keeps warm's 0.86, and the strength of -3 is raised to 0.
    EXPECT_FLOAT_EQ(kinds[0].g, 0.86f);  // a non-number keeps the component
    EXPECT_FLOAT_EQ(kinds[0].b, 0.25f);
    EXPECT_FLOAT_EQ(kinds[0].strength, 0.0f);
    EXPECT_EQ(kinds[4].name, "red");
    // A new kind starts from the (redefined) warm kind.
    EXPECT_EQ(kinds[5].name, "blue");
    EXPECT_FLOAT_EQ(kinds[5].b, 1.0f);
    EXPECT_FLOAT_EQ(kinds[5].strength, 0.0f);
    // Blue inherits radius 1200 and dim 0.8 from warm, and warm's redefined strength of 0.
    EXPECT_FLOAT_EQ(kinds[5].radius, 1200.0f);
    EXPECT_FLOAT_EQ(kinds[5].dim, 0.8f);
    // A radius of 0.5 comes out as 1 and a dim of 2 as 1.
    EXPECT_FLOAT_EQ(kind("wide").radius, 1.0f);
    EXPECT_FLOAT_EQ(kind("wide").dim, 1.0f);
    EXPECT_FLOAT_EQ(kind("wide").r, 0.5f);  // a colour of two elements is ignored
    // None of these bad values produces a diagnostic.
    EXPECT_TRUE(reported.empty());
}

// A room with no kind uses warm as redefined: colour (1, 0, 0) at strength 2 gives red 2 and green
// 0 at ambient 0.
TEST_F(CeilingLightsTest, RedefinedWarmIsTheDefaultOfRoomsWithoutKind) {
    write(first / "ceiling_lights/kinds.json", R"({"kinds": {"warm": {"strength": 2, "colour": [1, 0, 0]}}})");
    write(first / "ceiling_lights/map007.json", R"({"rooms": [{"lights": [[10, 20, 30]]}]})");
    std::vector<LightSource> out;
    map_lights(7).add_lights(0.0f, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].r, 2.0f);
    EXPECT_FLOAT_EQ(out[0].g, 0.0f);
}

// Four of the six entries load: [10, 20] is too short and "not an entry" is skipped; the rooms
// after the first add no light.
TEST_F(CeilingLightsTest, LightEntriesAndTheirKinds) {
    write(first / "ceiling_lights/map007.json", R"({"rooms": [
        {"kind": "red", "lights": [[10, 20], [10, 20, 30, 0, "nothing"], [10, 20, 30, 0, 5], [1, "a", 2, 250, "neon"],
                                   [1e300, -1e300, 3.9, -4], "not an entry"]},
        {"kind": "sodium"},
        {"kind": "sodium", "lights": {"not": "an array"}},
        "not a room"
    ]})");
    const MapLights& lights = map_lights(7);
    ASSERT_EQ(lights.lights.size(), 4u);
    struct Expected {
        std::int32_t kind, x, y, z;
        float radius;
    };
    // Fields per entry: x, y, z, radius, then an optional kind name.
    const Expected expected[] = {
        {0, 10, 20, 30, 0},  // unknown name: warm, whatever the room
        {4, 10, 20, 30, 0},  // non-text fifth element: the room's kind
        {1, 1, 0, 2, 250},
        {4, 2147483647, -2147483647 - 1, 3, 0},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const CeilingLight& l = lights.lights[i];
        EXPECT_EQ(l.kind, expected[i].kind) << i;
        EXPECT_EQ(l.x, expected[i].x) << i;
        EXPECT_EQ(l.y, expected[i].y) << i;
        EXPECT_EQ(l.z, expected[i].z) << i;
        EXPECT_FLOAT_EQ(l.radius, expected[i].radius) << i;
    }
}

// Entry 0 uses warm with radius 0, which falls back to the kind's 1200; entry 1 names kind 99 and
// keeps its own radius 50.
TEST_F(CeilingLightsTest, AmbientFactorAndTheLightRecord) {
    MapLights lights;
    lights.lights = {{.kind = 0, .x = 100, .y = 200, .z = 10, .radius = 0}, {.kind = 99, .x = 1, .y = 2, .z = 3, .radius = 50}};
    struct Case {
        float ambient;
        float factor;
    };
    // Ambient 0 scales colours by 1 and ambient 1 by 2.2; -5 and 9 give the same factors as 0 and
    // 1, so ambient is clamped to [0, 1].
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 2.2f}, Case{-5.0f, 1.0f}, Case{9.0f, 2.2f}}) {
        std::vector<LightSource> out;
        lights.add_lights(c.ambient, built_in_light_kinds(), out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_FLOAT_EQ(out[0].r, 1.15f * c.factor) << c.ambient;
        EXPECT_FLOAT_EQ(out[0].g, 0.86f * 1.15f * c.factor) << c.ambient;
        // The light's height is its z scaled by lighting_k.
        EXPECT_FLOAT_EQ(out[0].z, static_cast<float>(10 * lighting_k));
        EXPECT_FLOAT_EQ(out[0].radius, 1200.0f);
        EXPECT_FLOAT_EQ(out[0].dim, 0.8f);
        EXPECT_FLOAT_EQ(out[0].halo_strength, 1.0f);
        EXPECT_FLOAT_EQ(out[0].spot_full, 1.0f);
        // A kind past the list is the last kind (red).
        EXPECT_FLOAT_EQ(out[1].g, 0.22f * 0.9f * c.factor) << c.ambient;
        EXPECT_FLOAT_EQ(out[1].radius, 50.0f);
    }
}

// Files are named "map" plus the number padded to three digits, and map1234 takes four; "map-01"
// does not match -1. A missing file gives an empty list and no diagnostic.
TEST_F(CeilingLightsTest, FileNamesAndMissingFiles) {
    write(first / "ceiling_lights/map007.json", R"({"rooms": [{"lights": [[1, 1, 1]]}]})");
    write(first / "ceiling_lights/map1234.json", R"({"rooms": [{"lights": [[1, 1, 1], [2, 2, 2]]}]})");
    write(first / "ceiling_lights/map-01.json", R"({"rooms": [{"lights": [[1, 1, 1]]}]})");
    EXPECT_EQ(map_lights(7).lights.size(), 1u);
    EXPECT_EQ(map_lights(1234).lights.size(), 2u);
    EXPECT_TRUE(map_lights(-1).lights.empty());
    EXPECT_TRUE(map_lights(8).lights.empty());
    // Cached: a file written later is not read until the folders are set again.
    write(first / "ceiling_lights/map008.json", R"({"rooms": [{"lights": [[1, 1, 1]]}]})");
    EXPECT_TRUE(map_lights(8).lights.empty());
    // Setting the folders again drops the cache, so map008 is read now.
    set_light_folders({first / "ceiling_lights"});
    EXPECT_EQ(map_lights(8).lights.size(), 1u);
    EXPECT_TRUE(reported.empty());
}

// A folder named like the file in the first location is passed over and the second location's file
// is used.
TEST_F(CeilingLightsTest, FolderOrderAndBrokenFiles) {
    write(second / "ceiling_lights/map003.json", R"({"rooms": [{"lights": [[2, 2, 2]]}]})");
    std::filesystem::create_directories(first / "ceiling_lights/map003.json");  // a folder is no file
    EXPECT_EQ(map_lights(3).lights.at(0).x, 2);

    // A broken file in the first folder stops the search: map 4 stays empty though the second
    // folder has a good file.
    write(first / "ceiling_lights/map004.json", "{\"rooms\": [");
    write(second / "ceiling_lights/map004.json", R"({"rooms": [{"lights": [[2, 2, 2]]}]})");
    EXPECT_TRUE(map_lights(4).lights.empty());
    ASSERT_EQ(reported.size(), 1u);
    // The single report starts with the prefix, the failing file's path and the parse position.
    EXPECT_EQ(reported[0].rfind("ceiling lights: " + (first / "ceiling_lights/map004.json").string() + ": line 1, column", 0),
              0u)
        << reported[0];
}

// Folders come in the order mod, executable's folder, working folder; empty mod and executable
// paths leave only the working folder.
TEST(CeilingLightFolders, ModThenExecutableThenWorkingFolder) {
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(ceiling_light_folders("/mods/one", "/opt/game/bin/halvrost"),
              (Paths{"/mods/one/ceiling_lights", "/opt/game/bin/ceiling_lights", "ceiling_lights"}));
    EXPECT_EQ(ceiling_light_folders("", ""), (Paths{"ceiling_lights"}));
}

}  // namespace
}  // namespace halvrost::testing
