/*
 * Checks the language layer, whose state is global: the fixture clears it with
 * reset_language_state before and after each test and points set_languages_folder at a fresh
 * folder, where add_language builds language folders. translate looks texts up in the port.txt of
 * the active language and returns the input pointer when nothing applies. The automatic choice
 * follows set_game_data_language, and listing, game-file lookup and pending changes follow the
 * folder contents. Problems in port.txt go to standard error, which several tests capture.
 */
#include "gamedata/languages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gamedata/data_files.h"
#include "gamedata/data_paths.h"
#include "gamedata/flex_archive.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace halvrost {
namespace {

namespace fs = std::filesystem;

class Languages : public ::testing::Test {
protected:
    // Resets first so no state from an earlier test carries over, and creates the folder before
    // naming it as the languages folder.
    void SetUp() override {
        reset_language_state();
        fs::create_directories(folder);
        set_languages_folder(folder);
    }
    void TearDown() override { reset_language_state(); }

    // A language folder, with a port.txt when `port` is given and a STATIC sub-folder on request.
    fs::path add_language(const std::string& name, const char* port, bool game_files = false) {
        const fs::path path = folder / name;
        fs::create_directories(path);
        // port.txt gets exactly the given text, opened in binary mode so line ends stay as given.
        if (port != nullptr) std::ofstream(path / "port.txt", std::ios::binary) << port;
        if (game_files) fs::create_directories(path / "STATIC");
        return path;
    }

    // dir is declared before folder because members are initialised in declaration order and
    // folder is built from dir.
    testing::TempDir dir;
    fs::path folder = dir / "languages";
};

TEST_F(Languages, AutomaticLanguageFollowsTheGameData) {
    add_language("fr", "LOAD=CHARGER");
    add_language("de", "LOAD=LADEN");
    add_language("en", "LOAD=Load");
    // With no setting, the automatic language follows the game data language: 2 picks de and 1
    // picks en, while the start state and 7 both give fr.
    EXPECT_STREQ(translate("LOAD"), "CHARGER");
    set_game_data_language(2);
    EXPECT_STREQ(translate("LOAD"), "LADEN");
    set_game_data_language(1);
    EXPECT_STREQ(translate("LOAD"), "Load");
    set_game_data_language(7);
    EXPECT_STREQ(translate("LOAD"), "CHARGER");

    // A setting names a folder in any case and is stored in lower case; "", "auto" and "AUTO"
    // return to automatic without any message.
    apply_language_setting("DE");
    EXPECT_EQ(active_language(), "de");
    EXPECT_STREQ(translate("LOAD"), "LADEN");
    for (const char* automatic : {"", "auto", "AUTO"}) {
        ::testing::internal::CaptureStderr();
        apply_language_setting(automatic);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << automatic;
        EXPECT_EQ(active_language(), "");
        EXPECT_STREQ(translate("LOAD"), "CHARGER");
    }
}

TEST_F(Languages, UntranslatedTextsComeBackAsTheSamePointer) {
    add_language("fr", "LOAD=CHARGER");
    const char* missing = "SAVE";
    // An untranslated text, a missing language folder and nullptr all come back as the very
    // pointer passed in.
    EXPECT_EQ(translate(missing), missing);
    set_game_data_language(2);  // no folder "de"
    EXPECT_EQ(translate(missing), missing);
    const char* load = "LOAD";
    // With de missing, even LOAD, which fr translates, comes back as the same pointer.
    EXPECT_EQ(translate(load), load);
    EXPECT_EQ(translate(nullptr), nullptr);
}

TEST_F(Languages, TranslatedTextsOutliveTheCache) {
    add_language("fr", "LOAD=CHARGER");
    const char* text = translate("LOAD");
    // The same pointer on a second call shows the file is read once; after the folder changes and
    // the state is reset, the pointer still reads CHARGER.
    EXPECT_EQ(translate("LOAD"), text);  // loaded once
    set_languages_folder(dir / "elsewhere");
    reset_language_state();
    EXPECT_STREQ(text, "CHARGER");
}

TEST_F(Languages, MissingLanguagesAreLookedForOnce) {
    ::testing::internal::CaptureStderr();
    // A missing language is reported once, with its name lowered, and automatic mode stays active.
    apply_language_setting("Klingon");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "language 'klingon' not found in '" + folder.string() + "'\n");
    EXPECT_EQ(active_language(), "");

    EXPECT_STREQ(translate("LOAD"), "LOAD");
    add_language("fr", "LOAD=CHARGER");
    // The miss stays cached after fr appears; calling set_languages_folder again, even with the
    // same folder, clears it.
    EXPECT_STREQ(translate("LOAD"), "LOAD");  // the miss is cached
    set_languages_folder(folder);
    EXPECT_STREQ(translate("LOAD"), "CHARGER");
}

TEST_F(Languages, ProblemsOfTheFileGoToStandardError) {
    const fs::path fr = add_language("fr", "LOAD=CHARGER\nbroken\n%d=%s\n%d of %d = %d sur");
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(translate("LOAD"), "CHARGER");
    EXPECT_STREQ(translate("%d of %d"), "%d of %d");
    const std::string port = (fr / "port.txt").string();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              port + ": line 2: no '='\n" + port + ": line 3: the translation of \"%d\" does not keep its % conversions\n" +
                  port + ": line 4: the translation of \"%d of %d\" does not keep its % conversions\n");

    // A port.txt that cannot be read leaves the language missing and the texts English.
    fs::create_directories(add_language("de", nullptr) / "port.txt");
    set_game_data_language(2);
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(translate("LOAD"), "LOAD");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "cannot read " + (folder / "de" / "port.txt").string() + "\n");
}

TEST_F(Languages, GameFilesAndPendingChanges) {
    add_language("fr", "LOAD=CHARGER");
    const fs::path de = add_language("de", "LOAD=LADEN", true);
    // find_language_folder gives a folder, matched in any case, only when it holds a STATIC
    // folder, and an empty path otherwise.
    EXPECT_EQ(find_language_folder("FR"), fs::path());  // no game files
    EXPECT_EQ(find_language_folder("De"), de);
    EXPECT_EQ(find_language_folder(""), fs::path());
    EXPECT_EQ(find_language_folder("xx"), fs::path());

    // Start-up with fr: nothing for the data search path, nothing pending.
    select_language("FR");
    apply_language_setting("FR");
    EXPECT_EQ(active_language(), "fr");
    EXPECT_FALSE(language_change_pending());

    // Switching to de in the options wants its game files: pending until the next start.
    apply_language_setting("de");
    EXPECT_TRUE(language_change_pending());
    apply_language_setting("");
    EXPECT_FALSE(language_change_pending());

    // Start-up with de.
    select_language("DE");
    apply_language_setting("DE");
    EXPECT_FALSE(language_change_pending());
    apply_language_setting("fr");
    EXPECT_TRUE(language_change_pending());
}

TEST_F(Languages, ListsOfLanguages) {
    add_language("fr", "@name=FRANCAIS\nLOAD=CHARGER");
    add_language("Pt", nullptr);
    add_language("de", "x=y", true);
    // zz still appears among the folders but is missing from list_languages.
    fs::create_directories(add_language("zz", nullptr) / "port.txt");  // unreadable: left out
    std::ofstream(folder / "notes.txt") << "not a language";
    fs::create_directory_symlink(dir / "linked", folder / "it");
    // add_language("../linked") creates the folder the "it" link points at.
    add_language("../linked", nullptr);
    fs::create_directory_symlink(dir / "nowhere", folder / "dangling");

    std::vector<std::string> names;
    for (const LanguageFolder& f : list_language_folders()) names.push_back(f.name);
    // Folder names are lowered and sorted; the link to a folder is followed, while plain files and
    // the dangling link are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"de", "fr", "it", "pt", "zz"}));

    std::vector<std::tuple<std::string, std::string, bool>> choices;
    for (const LanguageChoice& c : list_languages()) choices.emplace_back(c.name, c.label, c.has_game_files);
    // AUTO comes first; each label is taken from an @name line, or else is the upper-case folder
    // name.
    EXPECT_EQ(choices, (std::vector<std::tuple<std::string, std::string, bool>>{
                           {"", "AUTO", false}, {"de", "DE", true}, {"fr", "FRANCAIS", false},
                           {"it", "IT", false}, {"pt", "PT", false}}));

    // A file given as the languages folder lists no folders, leaving only the automatic entry.
    set_languages_folder(folder / "notes.txt");
    EXPECT_TRUE(list_language_folders().empty());
    EXPECT_EQ(list_languages().size(), 1u);
}

TEST_F(Languages, SampleLanguagesFolder) {
    sample::write_sample_data(dir / "data");
    set_languages_folder(dir / "data" / "languages");

    ::testing::internal::CaptureStderr();
    // The sample texts come back byte for byte as its port.txt files hold them, backslashes and
    // non-ASCII bytes included.
    EXPECT_STREQ(translate("PRESS ANY KEY\nTO CONTINUE"), "APPUYEZ SUR UNE TOUCHE\nPOUR CONTINUER");
    EXPECT_STREQ(translate("Slot %d"), "Emplacement n\xF8%d");
    EXPECT_STREQ(translate("Folder C:\\GAME"), "Dossier C:\\JEU");
    EXPECT_STREQ(translate("Difficulty"), "Difficult\x82");
    EXPECT_STREQ(translate("%d of %d"), "%d sur %d");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the sample's own files read without an error
    // Game data language 2 picks the German folder here too.
    set_game_data_language(2);
    EXPECT_STREQ(translate("PRESS ANY KEY\nTO CONTINUE"), "BELIEBIGE TASTE DR\x9A" "CKEN\nZUM FORTFAHREN");

    std::vector<std::string> labels;
    for (const LanguageChoice& c : list_languages()) labels.push_back(c.label);
    // After AUTO, labels follow the sorted folder names de, en and fr.
    EXPECT_EQ(labels, (std::vector<std::string>{"AUTO", "DEUTSCH", "ENGLISH", "FRAN\x80" "AIS"}));

    // The German folder brings its own map item lists.
    const DataPaths paths(dir / "data", "", find_language_folder("de"));
    EXPECT_EQ(open_flex_archive(paths.find("STATIC/GLOB.FLX")).title(), "German copy");
    EXPECT_EQ(find_language_folder("fr"), fs::path());  // no game files of its own
}

}  // namespace
}  // namespace halvrost
