#pragma once
// Screen shapes, fonts, a blend table and NPC types for the heads-up display tests. Every icon is
// one pixel whose colour names its shape and frame, so the colour at an expected spot shows what
// was drawn there. The blend table turns every shape colour into `blended` wherever it is used,
// so a pixel shows whether it went through the table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/fonts_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::testing {

namespace hud_colour {
inline constexpr int background = 10;  // + frame of shape 1
inline constexpr int tile = 20;        // shape 2
inline constexpr int weapon_icon = 100;  // + frame of shape 3
inline constexpr int grenade_icon = 130;  // + frame of shape 4
inline constexpr int item_icon = 150;     // + frame of shape 5
inline constexpr int wide_icon = 180;  // shape 6, frame 0
inline constexpr int blended = 77;
}  // namespace hud_colour

inline constexpr std::uint16_t wide_icon_shape = 6;
inline constexpr int wide_icon_width = 20;

// Box backgrounds: frame f of shape 1 is (100 + 2f) x (20 + f).
inline sample::Picture background_picture(int f) { return {100 + 2 * f, 20 + f, 0, 0, hud_colour::background + f}; }

inline std::vector<sample::Picture> icon_pictures(int frames, int colour) {
    std::vector<sample::Picture> pictures;
    for (int f = 0; f < frames; ++f) pictures.emplace_back(1, 1, 0, 0, colour + f);
    return pictures;
}

// The GUMPS.FLX entries; `with_backgrounds` false leaves shape 1 out.
inline Bytes hud_gumps(bool with_backgrounds = true) {
    constexpr sample::FrameCoding coding{.compressed = true, .prefix = false};
    std::vector<sample::Picture> backgrounds;
    for (int f = 0; f < 4; ++f) backgrounds.push_back(background_picture(f));
    return sample::flex_image({
        std::nullopt,
        with_backgrounds ? std::optional(sample::encode_shape(backgrounds, coding)) : std::nullopt,
        sample::encode_shape({sample::Picture(28, 30, 0, 0, hud_colour::tile)}, coding),
        sample::encode_shape(icon_pictures(16, hud_colour::weapon_icon), coding),
        sample::encode_shape(icon_pictures(10, hud_colour::grenade_icon), coding),
        sample::encode_shape(icon_pictures(26, hud_colour::item_icon), coding),
        sample::encode_shape({sample::Picture(wide_icon_width, 1, 0, 0, hud_colour::wide_icon)}, coding),
    });
}

// The NPC type shape whose full hit points are 100.
inline constexpr std::uint16_t hundred_hp_shape = 718;

inline int pixel(const Surface8& s, int x, int y) { return s.pixels[static_cast<std::size_t>(y * s.width + x)]; }

// Whether the text, drawn alone in the font at (x, y), appears there in the layer.
inline bool has_text(const Surface8& layer, const FontSet& fonts, int font, int x, int y, const std::string& text) {
    Surface8 alone(layer.width, layer.height, 0);
    Font(fonts, font).draw_text(alone, x, y, text, x);
    bool any = false;
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
        if (alone.pixels[i] == 0) continue;
        any = true;
        if (layer.pixels[i] != alone.pixels[i]) return false;
    }
    return any;
}

struct HudData {
    explicit HudData(bool with_backgrounds = true)
        : gumps(hud_gumps(with_backgrounds), "gumps"),
          shapes(gumps, shape_header_form::screen),
          fonts(FlexArchive(sample::fonts_file(), "fonts")),
          npc_types(dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(sample::sample_npc_types()), "dtable"))) {
        blend.fill(255);  // opaque: font colours stay as they are
        for (int c = hud_colour::background; c < 200; ++c) blend[static_cast<std::size_t>(c)] = 1;
        for (int d = 0; d < 256; ++d) blend[static_cast<std::size_t>(256 + d)] = hud_colour::blended;
    }

    FlexArchive gumps;
    ShapeCache shapes;
    FontSet fonts;
    dtable::NpcTypes npc_types;
    BlendData blend{};
};

}  // namespace halvrost::testing
