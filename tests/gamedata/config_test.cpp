/*
 * Exercises the settings file handling end to end. Config::parse turns text into typed fields and
 * keeps the raw lines, to_text writes those lines back with known keys rewritten in place, and
 * save and read_config move the text through files. Parsing picks one of two default sets by
 * whether any engine-only key is present. The tests also cover range clamping, list and hex-id
 * fields, next_view_zoom's cycle, and the sample config variants.
 */
#include "gamedata/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>

#include "gamedata/config_text.h"
#include "gamedata/file_io.h"
#include "sample-data/config_data.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

using Lines = std::vector<std::string>;

// The value written for key, or "(none)" when to_text writes no line for it.
std::string written(const Config& config, std::string_view key) {
    // Keeps scanning every line, so the last line with the key wins; the "(none)" marker lets the
    // case tables expect a key to be absent.
    std::string found = "(none)";
    for (const std::string& line : split_config_lines(config.to_text()))
        if (const ConfigKeyValue split = parse_config_line(line); split.key == key) found = split.value;
    return found;
}

std::string file_text(const std::filesystem::path& path) {
    // Reads raw bytes so CRLF endings are compared exactly, not translated.
    const Bytes bytes = read_whole_file(path);
    return std::string(bytes.begin(), bytes.end());
}

// The settings without the lines they came from.
Config fields_of(Config config) {
    // Lines differ between a hand-built Config and its reparsed text, so clearing them leaves only
    // the settings to compare.
    config.lines.clear();
    return config;
}

// A default-constructed Config writes these keys even at its own values, with CRLF endings and
// this fixed order; keys such as bigvideo appear only once changed, as later cases show.
TEST(Config, FreshConfigText) {
    EXPECT_EQ(Config().to_text(),
              "musicvolume=32\r\nsoundvolume=64\r\nmousespeed=2\r\nanimation=0\r\nlimitblasts=false\r\nframeskip=0\r\n"
              "filter=true\r\nfollowplayer=false\r\ndirectionalmove=false\r\nviewzoom=0\r\nsmoothscaling=false\r\n"
              "directionalaim=false\r\ntogglerun=false\r\nimpactmarks=false\r\nbloodmarks=false\r\ncasings=false\r\n"
              "barrelleaks=false\r\nglassdebris=false\r\nlighting=false\r\nflashlight=true\r\nremainsloot=false\r\n"
              "fixoriginalbugs=false\r\n");
}

TEST(Config, SecondDefaultsOnlyWithoutEngineKeys) {
    // Text with no engine key gets the second defaults: viewzoom 200, flashlight false and the
    // flags below true, unlike Config(), which has viewzoom 0 and flashlight true.
    const Config empty = Config::parse("");
    EXPECT_EQ(empty.soundvolume, 64);
    EXPECT_EQ(empty.musicvolume, 32);
    EXPECT_EQ(empty.viewzoom, 200);
    EXPECT_FALSE(empty.flashlight);
    for (bool Config::*field : {&Config::followplayer, &Config::directionalmove, &Config::directionalaim,
                                &Config::smoothscaling, &Config::lighting, &Config::togglerun, &Config::impactmarks,
                                &Config::bloodmarks, &Config::casings, &Config::barrelleaks, &Config::glassdebris,
                                &Config::remainsloot, &Config::fixoriginalbugs})
        EXPECT_TRUE(empty.*field);
    // Nothing was read, so no lines are kept to write back.
    EXPECT_TRUE(empty.lines.empty());

    testing::TempDir dir;
    // A missing file and a folder both read like empty text instead of throwing.
    EXPECT_EQ(read_config(dir / "missing.cfg"), empty);
    EXPECT_EQ(read_config(dir.path()), empty);

    // Only older keys here, so followplayer and viewzoom still come from the second defaults.
    const Config release = Config::parse("soundvolume=10");
    EXPECT_EQ(release.soundvolume, 10);
    EXPECT_TRUE(release.followplayer);
    EXPECT_EQ(release.viewzoom, 200);

    // flashlight is an engine key, so its presence alone switches back to Config()'s defaults:
    // followplayer false, viewzoom 0.
    const Config engine = Config::parse("soundvolume=10\nflashlight=true");
    EXPECT_FALSE(engine.followplayer);
    EXPECT_EQ(engine.viewzoom, 0);
    EXPECT_TRUE(engine.flashlight);

    // Presence decides, whatever the value: an empty language still marks an engine file.
    EXPECT_FALSE(Config::parse("language=").followplayer);
    // Key matching ignores case and spaces around '=', and the junk value does not stop the key
    // from counting.
    EXPECT_FALSE(Config::parse("VibrationIntensity = junk").followplayer);
}

// Each key is given the value "x"; an engine key then yields viewzoom 0, including viewzoom
// itself, since "x" reads as 0.
TEST(Config, EngineKeysAloneDecideTheDefaults) {
    // The second defaults are applied after the lines, so a file's view zoom shows which set it got.
    for (const char* key :
         {"followplayer", "directionalmove", "viewzoom", "smoothscaling", "nativeresolution", "autosave",
          "directionalaim", "drawonaim", "preciseaim", "togglerun", "impactmarks", "bloodmarks", "goremode",
          "casings", "barrelleaks", "glassdebris", "lasersight", "lasercolor", "lighting", "lightingquality",
          "volumetricsmoke", "flashlight", "ceilinglights", "ambientlight", "remainsloot", "language",
          "fixoriginalbugs", "frontroll", "crouchedsteps", "vibration", "vibrationintensity"})
        EXPECT_EQ(Config::parse(std::string(key) + "=x").viewzoom, 0) << key;
    // None of these, not even a key the parser does not know, counts as engine-only, so viewzoom
    // stays at 200.
    for (const char* key :
         {"soundvolume", "musicvolume", "filter", "animation", "frameskip", "limitblasts", "mousespeed", "bigvideo",
          "subtitles", "noshop", "checkupdates", "newsread", "newsseen", "coldmere", "fullscreen", "padbuttons",
          "padmap", "padaim", "paddeadzone", "keymap", "unknownkey"})
        EXPECT_EQ(Config::parse(std::string(key) + "=x").viewzoom, 200) << key;
}

// Flags differ in what they accept: filter and bigvideo become true only on "true", in any case;
// flashlight and nativeresolution stay true unless the value is "false". The value ends at
// whitespace, so "true junk" reads as true, but "true!" does not. Lines starting with '#' or '/'
// and lines without '=' are skipped, and a repeated key takes its last value.
TEST(Config, ReadsFlags) {
    struct Case {
        const char* text;
        bool Config::*field;
        bool value;
    } cases[] = {
        {"FILTER = TRUE", &Config::filter, true},
        {"filter=yes", &Config::filter, false},
        {"filter=false", &Config::filter, false},
        {"flashlight=no", &Config::flashlight, true},
        {"flashlight=FALSE", &Config::flashlight, false},
        {"nativeresolution=0", &Config::nativeresolution, true},
        {"nativeresolution=false", &Config::nativeresolution, false},
        {"bigvideo=True", &Config::bigvideo, true},
        {"bigvideo=true!", &Config::bigvideo, false},
        {"limitblasts=true junk", &Config::limitblasts, true},
        {"#limitblasts=true", &Config::limitblasts, false},
        {"/limitblasts=true", &Config::limitblasts, false},
        {"limitblasts true", &Config::limitblasts, false},
        {"fullscreen=true\nfullscreen=false", &Config::fullscreen, false},
    };
    // Pointers to members let one table check fields of the same type.
    for (const Case& c : cases) EXPECT_EQ(Config::parse(c.text).*(c.field), c.value) << c.text;
}

// Integers take their leading digits ("12abc" gives 12), give 0 with none, and clamp overflow to
// int32 max. Bounded fields clamp: ambientlight 0 to 100, padaim 1 to 5, paddeadzone 0 to 4.
// viewzoom is read as a factor times 100 and rounded, so 2.345 gives 235, with ',' accepted as the
// decimal mark; 0.004 gives 0, while 0.005 and 0.5 give the 100 minimum; above 4 and inf give 400;
// negatives, nan and words give 0.
TEST(Config, ReadsNumbers) {
    constexpr auto max32 = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* text;
        std::int32_t Config::*field;
        std::int32_t value;
    } cases[] = {
        {"soundvolume=12abc", &Config::soundvolume, 12},
        {"soundvolume=abc", &Config::soundvolume, 0},
        {"soundvolume=-5", &Config::soundvolume, -5},
        {"soundvolume=99999999999", &Config::soundvolume, max32},
        {"soundvolume=1\nsoundvolume=2", &Config::soundvolume, 2},
        {"mousespeed=+3", &Config::mousespeed, 3},
        {"ambientlight=150", &Config::ambientlight, 100},
        {"ambientlight=-3", &Config::ambientlight, 0},
        {"vibrationintensity=250", &Config::vibrationintensity, 100},
        {"padaim=0", &Config::padaim, 1},
        {"padaim=9", &Config::padaim, 5},
        {"paddeadzone=-3", &Config::paddeadzone, 0},
        {"paddeadzone=7", &Config::paddeadzone, 4},
        {"viewzoom=0", &Config::viewzoom, 0},
        {"viewzoom=0.004", &Config::viewzoom, 0},
        {"viewzoom=0.005", &Config::viewzoom, 100},
        {"viewzoom=0.5", &Config::viewzoom, 100},
        {"viewzoom=1,25", &Config::viewzoom, 125},
        {"viewzoom=1.5", &Config::viewzoom, 150},
        {"viewzoom=1,5", &Config::viewzoom, 150},
        {"viewzoom=2.345", &Config::viewzoom, 235},
        {"viewzoom=7", &Config::viewzoom, 400},
        {"viewzoom=1e999", &Config::viewzoom, 400},
        {"viewzoom=inf", &Config::viewzoom, 400},
        {"viewzoom=-2", &Config::viewzoom, 0},
        {"viewzoom=nan", &Config::viewzoom, 0},
        {"viewzoom=wide", &Config::viewzoom, 0},
        {"lightingquality=low", &Config::lightingquality, 0},
        {"lightingquality=HIGH", &Config::lightingquality, 2},
        {"lightingquality=high\nlightingquality=ultra", &Config::lightingquality, 2},
        {"checkupdates=true", &Config::checkupdates, 1},
        {"checkupdates=false", &Config::checkupdates, 0},
        {"checkupdates=1", &Config::checkupdates, -1},
    };
    // lightingquality takes names in any case; the unknown "ultra" keeps the 2 from the earlier
    // line. checkupdates reads only true and false; "1" leaves it at -1.
    for (const Case& c : cases) EXPECT_EQ(Config::parse(c.text).*(c.field), c.value) << c.text;

    EXPECT_EQ(Config::parse("lasercolor=GREEN").lasercolor, 1);
    // The later line decides: blue gives 0.
    EXPECT_EQ(Config::parse("lasercolor=green\nlasercolor=blue").lasercolor, 0);
    EXPECT_EQ(Config::parse("newsread=1767225600").newsread, 1767225600);
    // newsread is 64-bit; negatives become 0 and overflow clamps to int64 max.
    EXPECT_EQ(Config::parse("newsread=-5").newsread, 0);
    EXPECT_EQ(Config::parse("newsread=99999999999999999999").newsread, std::numeric_limits<std::int64_t>::max());
}

// keymap accepts codes 0 to 255 and 257 to 261; others, such as 256, 262, 300, -1, empty and "x",
// become 0. Slots beyond the list keep default_key_bindings, and an empty list changes nothing.
TEST(Config, ReadsLists) {
    const Config keys = Config::parse("keymap=57,300");
    EXPECT_EQ(keys.keymap[0], 57u);
    EXPECT_EQ(keys.keymap[1], 0u);
    EXPECT_TRUE(std::equal(keys.keymap.begin() + 2, keys.keymap.end(), default_key_bindings.begin() + 2));

    const auto codes = Config::parse("keymap=1,255,256,257,261,262,-1,,x").keymap;
    EXPECT_EQ(std::vector<std::uint32_t>(codes.begin(), codes.begin() + 10),
              (std::vector<std::uint32_t>{1, 255, 0, 257, 261, 0, 0, 0, 0, default_key_bindings[9]}));
    EXPECT_EQ(Config::parse("keymap=").keymap, default_key_bindings);

    // padmap clamps into -1 to 25, so -5 gives -1 and 40 gives 25.
    const Config pad = Config::parse("padmap=-5,40");
    EXPECT_EQ(pad.padmap[0], -1);
    EXPECT_EQ(pad.padmap[1], 25);
    EXPECT_TRUE(std::equal(pad.padmap.begin() + 2, pad.padmap.end(), default_pad_map.begin() + 2));
    // Values past the 24th are ignored.
    std::string long_map = "padmap=";
    // Thirty entries, six past the 24 slots, must not overflow the array.
    for (int i = 0; i < 30; ++i) long_map += "7,";
    EXPECT_EQ(Config::parse(long_map).padmap[23], 7);

    // Ids accumulate over lines; pieces that are not 1 to 8 hex digits are skipped.
    EXPECT_EQ(Config::parse("newsseen=0000000a,FF,,zz,0x1f,123456789,DEADBEEF\nnewsseen=1").newsseen,
              (std::vector<std::uint32_t>{0xA, 0xFF, 0xDEADBEEF, 1}));
}

TEST(Config, ReadsTextsAndKeepsSequelFolderCase) {
    // language is lowercased and cut at the first space ("Deutsch Extra" gives "deutsch"), while
    // coldmere keeps its case and inner spaces and loses only outer ones.
    const Config config = Config::parse("language = Deutsch Extra\n  coldmere =  /Games/Sequel Data  \n");
    EXPECT_EQ(config.language, "deutsch");
    EXPECT_EQ(config.coldmere, "/Games/Sequel Data");
}

TEST(Config, WritingKeepsUnknownLinesInPlace) {
    // The comment and the unknown modtheme line stay in order, the known key is rewritten in place
    // as lowercase "soundvolume=20", the empty line is dropped, and missing keys are appended
    // after, starting with musicvolume.
    Config config = Config::parse("# my settings\r\nmodtheme=dark\r\nSoundVolume = 10\r\n\r\nflashlight=true\r\n");
    config.soundvolume = 20;
    const Lines lines = split_config_lines(config.to_text());
    // Guards the five-line slice below.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines{"# my settings", "modtheme=dark", "soundvolume=20", "flashlight=true", "musicvolume=32"}));
    EXPECT_EQ(lines.back(), "fixoriginalbugs=false");
    // The lines the Config holds are untouched.
    EXPECT_EQ(config.lines[2], "SoundVolume = 10");
}

TEST(Config, ChangedDuplicateKeyStaysChanged) {
    // Reading keeps the last copy, 30. Writing replaces the first copy and drops the later one, so
    // reparsing gives the new 20, not the stale 30.
    Config config = Config::parse("soundvolume=10\nmodtheme=dark\nsoundvolume=30\nflashlight=true\n");
    EXPECT_EQ(config.soundvolume, 30);
    config.soundvolume = 20;
    const std::string text = config.to_text();
    EXPECT_TRUE(text.starts_with("soundvolume=20\r\nmodtheme=dark\r\nflashlight=true\r\n")) << text;
    EXPECT_EQ(Config::parse(text).soundvolume, 20);
}

// viewzoom percent is written as a factor without trailing zeros: 150 gives 1.5, 105 gives 1.05,
// 300 gives 3. lasercolor 2 and any coldmere are not written. lightingquality is clamped to its
// names, and newsseen ids become eight lowercase hex digits. Changing one pad setting writes the
// other pad keys too, so those cases check a key other than the one changed.
TEST(Config, WritesValuesAndLeavesOutDefaults) {
    struct Case {
        void (*change)(Config&);
        const char* key;
        const char* value;
    } cases[] = {
        {[](Config& c) { c.viewzoom = 150; }, "viewzoom", "1.5"},
        {[](Config& c) { c.viewzoom = 125; }, "viewzoom", "1.25"},
        {[](Config& c) { c.viewzoom = 105; }, "viewzoom", "1.05"},
        {[](Config& c) { c.viewzoom = 110; }, "viewzoom", "1.1"},
        {[](Config& c) { c.viewzoom = 300; }, "viewzoom", "3"},
        {[](Config& c) { c.viewzoom = 399; }, "viewzoom", "3.99"},
        {[](Config& c) { c.soundvolume = -7; }, "soundvolume", "-7"},
        {[](Config& c) { c.bigvideo = true; }, "bigvideo", "true"},
        {[](Config& c) { c.nativeresolution = false; }, "nativeresolution", "false"},
        {[](Config& c) { c.flashlight = false; }, "flashlight", "false"},
        {[](Config& c) { c.lasercolor = 1; }, "lasercolor", "green"},
        {[](Config& c) { c.lasercolor = 2; }, "lasercolor", "(none)"},
        {[](Config& c) { c.lightingquality = -3; }, "lightingquality", "low"},
        {[](Config& c) { c.lightingquality = 7; }, "lightingquality", "high"},
        {[](Config& c) { c.ambientlight = 40; }, "ambientlight", "40"},
        {[](Config& c) { c.vibrationintensity = 0; }, "vibrationintensity", "0"},
        {[](Config& c) { c.language = "deutsch"; }, "language", "deutsch"},
        {[](Config& c) { c.checkupdates = 0; }, "checkupdates", "false"},
        {[](Config& c) { c.checkupdates = 1; }, "checkupdates", "true"},
        {[](Config& c) { c.newsread = 1767225600; }, "newsread", "1767225600"},
        {[](Config& c) { c.newsseen = {0xA, 0xDEADBEEF}; }, "newsseen", "0000000a,deadbeef"},
        {[](Config& c) { c.coldmere = "/games/sequel"; }, "coldmere", "(none)"},
        {[](Config& c) { c.keymap[0] = 72; }, "keymap", "72,208,203,205,57,42,29,56,0,0,0,0,0,0,0,15,16,17,23,24,22,50,31,28,38,48"},
        {[](Config& c) { c.padaim = 4; }, "padmap", "18,15,17,10,3,4,25,1,2,7,16,23,19,20,5,6,-1,-1,21,22,13,14,11,12"},
        {[](Config& c) { c.padmap[0] = 1; }, "paddeadzone", "2"},
        {[](Config& c) { c.paddeadzone = 0; }, "padaim", "3"},
    };
    for (const Case& c : cases) {
        // A fresh Config per case keeps one change from leaking into the next case.
        Config config;
        c.change(config);
        EXPECT_EQ(written(config, c.key), c.value) << c.key;
    }
}

TEST(Config, RemovesKeysBackAtTheirDefaults) {
    // Every key here starts away from its default and is then set back: ambientlight 85,
    // lightingquality 1, checkupdates -1, padaim 3, vibrationintensity 100. All their lines,
    // including padbuttons, which no field here sets, must vanish, leaving exactly the fresh text.
    Config config = Config::parse(
        "bigvideo=true\nambientlight=40\nlightingquality=high\nlanguage=deutsch\ncheckupdates=true\n"
        "newsread=5\nnewsseen=1\npadbuttons=1,2,3\npadaim=5\nkeymap=72\nvibrationintensity=10\n");
    config.bigvideo = false;
    config.ambientlight = 85;
    config.lightingquality = 1;
    config.language.clear();
    config.checkupdates = -1;
    config.newsread = 0;
    config.newsseen.clear();
    config.padaim = 3;
    config.keymap = default_key_bindings;
    config.vibrationintensity = 100;
    EXPECT_EQ(config.to_text(), Config().to_text());
}

TEST(Config, ParseOfTextGivesBackRandomSettings) {
    // A fixed seed makes the 200 rounds repeatable. Each value is drawn only from ranges that
    // parse reads back unchanged.
    std::mt19937 random(7);
    const auto chance = [&random] { return random() % 2 == 1; };
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    for (int round = 0; round < 200; ++round) {
        Config config;
        for (bool Config::*field :
             {&Config::filter, &Config::limitblasts, &Config::bigvideo, &Config::subtitles, &Config::noshop,
              &Config::frontroll, &Config::crouchedsteps, &Config::followplayer, &Config::directionalmove,
              &Config::directionalaim, &Config::drawonaim, &Config::preciseaim, &Config::nativeresolution,
              &Config::autosave, &Config::togglerun, &Config::impactmarks, &Config::bloodmarks, &Config::goremode,
              &Config::casings, &Config::barrelleaks, &Config::glassdebris, &Config::lasersight, &Config::remainsloot,
              &Config::fixoriginalbugs, &Config::smoothscaling, &Config::lighting, &Config::volumetricsmoke,
              &Config::flashlight, &Config::ceilinglights, &Config::fullscreen, &Config::vibration})
            config.*field = chance();
        for (std::int32_t Config::*field :
             {&Config::soundvolume, &Config::musicvolume, &Config::animation, &Config::frameskip, &Config::mousespeed})
            config.*field = pick(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        // Only 0 and 1 survive, since lasercolor 2 is not written.
        config.lasercolor = chance() ? 1 : 0;
        // viewzoom is 0 or within the 100 to 400 that parse can produce.
        config.viewzoom = chance() ? 0 : pick(100, 400);
        config.lightingquality = pick(0, 2);
        config.ambientlight = pick(0, 100);
        config.vibrationintensity = pick(0, 100);
        config.checkupdates = pick(-1, 1);
        config.newsread = std::uniform_int_distribution<std::int64_t>(0, std::numeric_limits<std::int64_t>::max())(random);
        for (int i = pick(0, 3); i > 0; --i) config.newsseen.push_back(static_cast<std::uint32_t>(random()));
        // A lowercase name without spaces, since parse lowercases and cuts at whitespace.
        config.language = chance() ? "" : "lang" + std::to_string(pick(0, 99));
        for (auto& slot : config.padmap)
            if (chance()) slot = pick(-1, 25);
        config.padaim = pick(1, 5);
        config.paddeadzone = pick(0, 4);
        for (auto& code : config.keymap)
            if (chance()) code = static_cast<std::uint32_t>(chance() ? pick(0, 255) : pick(257, 261));
        // The sequel folder is never written, so it comes back from its own line.
        config.coldmere = "/Sequel Data/" + std::to_string(round);
        // A comment line rides along to show that kept lines do not disturb the fields.
        config.lines = {"# settings", "coldmere = " + config.coldmere};

        EXPECT_EQ(fields_of(Config::parse(config.to_text())), fields_of(config)) << "round " << round;
    }
}

TEST(Config, SaveReplacesTheFile) {
    // The old file holds a comment and an outdated value. After saving, the file must match
    // to_text byte for byte, read back to the same fields, and leave no file at
    // temporary_path_for(path).
    testing::TempDir dir;
    const auto path = dir / "HALVROST.CFG";
    {
        std::ofstream old(path, std::ios::binary);
        old << "# kept\r\nsoundvolume=1\r\n";
    }
    Config config = read_config(path);
    config.soundvolume = 20;
    config.save(path);
    EXPECT_EQ(file_text(path), config.to_text());
    EXPECT_EQ(fields_of(read_config(path)), fields_of(config));
    EXPECT_FALSE(std::filesystem::exists(temporary_path_for(path)));
}

// Each failed save must throw "cannot write" with the target path and leave any existing file as
// it was.
TEST(Config, FailedSaveKeepsTheOldFile) {
    testing::TempDir dir;
    const auto path = dir / "HALVROST.CFG";
    {
        std::ofstream old(path, std::ios::binary);
        old << "soundvolume=1\r\n";
    }
    // The temporary file cannot be made when a folder has its name.
    std::filesystem::create_directory(temporary_path_for(path));
    const Config config;
    EXPECT_EQ(testing::error_text([&] { config.save(path); }), "cannot write " + path.string());
    EXPECT_EQ(file_text(path), "soundvolume=1\r\n");

    const auto folder = dir / "folder";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(testing::error_text([&] { config.save(folder); }), "cannot write " + folder.string());
    EXPECT_FALSE(std::filesystem::exists(temporary_path_for(folder)));  // the failed rename took it away
    const auto missing = dir / "missing" / "HALVROST.CFG";
    // A missing parent folder fails the same way.
    EXPECT_EQ(testing::error_text([&] { config.save(missing); }), "cannot write " + missing.string());
}

TEST(Config, SetLineAndRemoveKey) {
    // Keys match ignoring case and spaces: set_line rewrites the first copy, drops the later one,
    // and appends a key not yet present. remove_key deletes the key's line.
    Config config = Config::parse("SoundVolume = 10\nsoundvolume=5\nother=1");
    config.set_line("soundvolume", "20");
    config.set_line("newkey", "x");
    EXPECT_EQ(config.lines, (Lines{"soundvolume=20", "other=1", "newkey=x"}));
    config.remove_key("other");
    EXPECT_EQ(config.lines, (Lines{"soundvolume=20", "newkey=x"}));
}

TEST(Config, EmptyKeyChangesNothing) {
    // Comment lines and the line without '=' all split to an empty key, so an empty key must not
    // match them and overwrite or remove them.
    const Lines kept{"# comment", "SoundVolume = 10", "no equals here", "// another", "other=1"};
    Config config = Config::parse("# comment\nSoundVolume = 10\nno equals here\n// another\nother=1");
    ASSERT_EQ(config.lines, kept);
    config.set_line("", "x");
    EXPECT_EQ(config.lines, kept);
    config.remove_key("");
    EXPECT_EQ(config.lines, kept);
}

// Steps run 0, 100, 150, 200, 300, 400, then back to 0. A value between steps moves up to the next
// one (125 gives 150, 250 gives 300). A next step above the maximum gives 0 (150 with 199 gives
// 0). From 0 or below, the next is 100 even above the maximum; above 400 it is 0.
TEST(Config, NextViewZoom) {
    struct Case {
        std::int32_t current, maximum, next;
    } cases[] = {
        {0, 400, 100},   {100, 120, 0},   {100, 150, 150}, {150, 400, 200}, {150, 199, 0},
        {200, 250, 0},   {250, 300, 300}, {300, 300, 0},   {300, 400, 400}, {400, 400, 0},
        {125, 400, 150}, {0, 50, 100},    {-5, 400, 100},  {999, 400, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(next_view_zoom(c.current, c.maximum), c.next) << c.current << " " << c.maximum;
}

TEST(Config, SampleFiles) {
    testing::TempDir dir;
    // Writes the sample data into the temporary folder and reads each variant from there.
    sample::write_sample_data(dir.path());
    const auto variant = [&dir](const char* name) { return read_config(dir / "config-variants" / name); };

    // No engine keys, so the second defaults apply: followplayer true, viewzoom 200.
    const Config release = variant("first-release.cfg");
    EXPECT_EQ(release.soundvolume, 48);
    EXPECT_FALSE(release.filter);
    EXPECT_TRUE(release.limitblasts);
    EXPECT_TRUE(release.followplayer);
    EXPECT_EQ(release.viewzoom, 200);

    // The engine's own file is already in the form the engine writes.
    const Config engine = variant("engine.cfg");
    EXPECT_EQ(engine.to_text(), file_text(dir / "config-variants" / "engine.cfg"));
    EXPECT_EQ(engine.viewzoom, 150);
    EXPECT_EQ(engine.lightingquality, 2);
    EXPECT_EQ(engine.lasercolor, 1);
    EXPECT_EQ(engine.keymap[0], 72u);
    EXPECT_EQ(engine.padaim, 4);
    EXPECT_EQ(engine.newsseen, (std::vector<std::uint32_t>{0x2A, 0xDEADBEEF}));
    EXPECT_EQ(engine.newsread, 1767225600);

    const Config mixed = variant("mixed-case.cfg");
    EXPECT_EQ(mixed.soundvolume, 20);
    EXPECT_TRUE(mixed.filter);
    EXPECT_EQ(mixed.viewzoom, 125);
    EXPECT_EQ(mixed.language, "deutsch");
    EXPECT_FALSE(mixed.flashlight);
    EXPECT_EQ(mixed.lightingquality, 0);

    // The seven kept lines are written back verbatim and in order, including the untrimmed
    // coldmere line.
    const Config comments = variant("comments.cfg");
    EXPECT_EQ(comments.coldmere, "/Games/Sequel Data");
    EXPECT_EQ(comments.soundvolume, 10);
    EXPECT_EQ(comments.lines.size(), 7u);
    const Lines saved = split_config_lines(comments.to_text());
    EXPECT_EQ(Lines(saved.begin(), saved.begin() + 7),
              (Lines{"# settings of the game", "// edited by hand", "soundvolume=10", "modtheme=dark",
                     "  coldmere =  /Games/Sequel Data  ", "not a setting", "followplayer=true"}));

    // newsseen gathers ids from both lines, while the other repeated keys take their last value;
    // the written text must parse back to the same fields.
    const Config duplicates = variant("duplicates.cfg");
    EXPECT_EQ(duplicates.soundvolume, 30);
    EXPECT_TRUE(duplicates.flashlight);
    EXPECT_EQ(duplicates.newsseen, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(fields_of(Config::parse(duplicates.to_text())), fields_of(duplicates));
}

}  // namespace
}  // namespace halvrost
