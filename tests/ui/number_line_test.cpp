// Lines with a number in them: the number goes in place of the text's one conversion, a text that
// is no safe format falls back to the English text, and translated lines are cut to 63 characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sample-data/languages_data.h"
#include "screen_fixture.h"
#include "support/temp_dir.h"
#include "ui/number_line.h"

namespace halvrost::testing {
namespace {

TEST(NumberLine, TheNumberTakesThePlaceOfTheConversion) {
    struct Case {
        const char* english;
        std::int64_t value;
        std::string line;
    };
    const Case cases[] = {
        {"Cost:%u", 65535, "Cost:65535"},
        {"Purchased:%02u", 3, "Purchased:03"},
        {"Owned:%02u", 120, "Owned:120"},
        {"Credits:%ld", 2147483647, "Credits:2147483647"},
        {"Credits:%ld", -5, "Credits:-5"},
        {"%5d|", 42, "   42|"},
        {"%-4d|", 42, "42  |"},
        {"100%% of %d", 7, "100% of 7"},
        {"no conversion", 7, "no conversion"},
        {"two %d %d", 7, "two %d %d"},
        {"a text %s", 7, "a text %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(number_line(c.english, c.value), c.line);
    }
}

class TranslatedNumberLine : public LanguageTest {};

TEST_F(TranslatedNumberLine, TranslatedLinesAreFilledAndCut) {
    TempDir languages;
    use_test_language(languages.path(), "fr",
                      "Cost:%u = Prix : %u\n"
                      "Credits:%ld = Cr\xC3\xA9" "dits restant sur le compte du joueur apr\xC3\xA8s tous ces achats : %ld\n");
    EXPECT_EQ(number_line("Cost:%u", 250), "Prix : 250");
    EXPECT_EQ(number_line("Owned:%02u", 4), "Owned:04") << "no translation";
    const std::string credits = number_line("Credits:%ld", 1000);
    EXPECT_EQ(credits.size(), number_line_limit);
    EXPECT_EQ(credits.substr(0, 4), "Cr\x82" "d");
}

// Every line of the shop in each sample language: translated where the language is not English,
// and whole with the largest numbers a player sees, the count last and never cut.
TEST_F(TranslatedNumberLine, TheSampleLanguagesShowEveryShopLineWhole) {
    TempDir languages;
    sample::write_sample_languages(languages.path());
    set_languages_folder(languages.path());
    struct Line {
        const char* english;
        std::int64_t value;
        const char* shown;
    };
    const Line lines[] = {{"Cost:%u", 65535, "65535"},
                          {"Purchased:%02u", 20, "20"},
                          {"Owned:%02u", 20, "20"},
                          {"Credits:%ld", 65535, "65535"}};
    for (const char* language : {"fr", "de", "en"}) {
        apply_language_setting(language);
        const bool english = std::string_view(language) == "en";
        for (const Line& line : lines) {
            SCOPED_TRACE(std::string(language) + ": " + line.english);
            const std::string shown = number_line(line.english, line.value);
            EXPECT_LE(shown.size(), number_line_limit);
            EXPECT_TRUE(shown.ends_with(line.shown)) << shown;
            EXPECT_EQ(std::string_view(translate(line.english)) == line.english, english);
        }
        for (const char* question : {"Are you sure you\nwant to buy this?", "Do you want\nanything else?"})
            EXPECT_EQ(std::string_view(translate(question)) == question, english) << language << ": " << question;
    }
}

}  // namespace
}  // namespace halvrost::testing
