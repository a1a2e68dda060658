#pragma once
// The sample screen shapes (GUMPS.FLX) in a shape cache, the sample fonts, clicks, and pixel maps:
// a surface written as rows of characters, one character per palette index, for comparing drawings.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/languages.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"
#include "sample-data/fonts_data.h"
#include "sample-data/shapes_data.h"

namespace halvrost::testing {

// The colour a surface is filled with before boxes are drawn on it.
inline constexpr std::uint8_t background = 7;

// A shape number the sample screen archive does not hold.
inline constexpr std::uint16_t missing_shape = 500;

struct SampleScreenShapes {
    FlexArchive archive{sample::gumps_file(), "GUMPS.FLX"};
    ShapeCache cache{archive, shape_header_form::screen};
};

inline FontSet sample_font_set() { return FontSet(FlexArchive(sample::fonts_file(), "FONTS.FLX")); }

// Makes `folder` a languages folder with the one language `name`, whose port.txt holds `text`, and
// the folder the texts are translated from. Lines that the sample languages keep sound (a line cut
// at its limit, a conversion only printf keeps) come from a test's own file.
inline void use_test_language(const std::filesystem::path& folder, std::string_view name, std::string_view text) {
    std::filesystem::create_directories(folder / name);
    std::ofstream(folder / name / "port.txt", std::ios::binary) << text;
    set_languages_folder(folder);
    apply_language_setting(name);
}

// Puts the language state back after tests that choose the game data's language.
class LanguageTest : public ::testing::Test {
protected:
    ~LanguageTest() override { reset_language_state(); }
};

using PixelKey = std::map<char, std::uint8_t>;

// The surface as rows of characters: each pixel is the key's character for its colour, '?' for
// colours the key does not name.
inline std::vector<std::string> pixel_rows(const Surface8& surface, const PixelKey& key) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < surface.height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < surface.width; ++x) {
            const std::uint8_t colour = surface.pixels[static_cast<std::size_t>(y * surface.width + x)];
            char shown = '?';
            for (const auto& [ch, c] : key)
                if (c == colour) shown = ch;
            row += shown;
        }
        rows.push_back(row);
    }
    return rows;
}

// A press and a release one pixel inside the rectangle's top-left corner.
template <typename Screen>
void click_inside(Screen& screen, LayerRect r) {
    screen.mouse_down(r.x0 + 1, r.y0 + 1);
    screen.mouse_up(r.x0 + 1, r.y0 + 1);
}

inline std::uint8_t pixel(const Surface8& surface, std::int32_t x, std::int32_t y) {
    return surface.pixels.at(static_cast<std::size_t>(y * surface.width + x));
}

}  // namespace halvrost::testing
