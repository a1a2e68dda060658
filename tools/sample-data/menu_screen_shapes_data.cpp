#include "sample-data/menu_screen_shapes_data.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "sample-data/palette_data.h"
#include "sample-data/picture_text.h"

namespace halvrost::sample {

namespace {

constexpr int first_fill_colour = 100;
// Palette indices that the menu palettes keep bright: the menus' normal and highlighted text.
constexpr int label_colour = 117, selected_label_colour = 12;

constexpr std::string_view title_entry_labels[] = {"NEW GAME", "LOAD GAME", "SAVE GAME", "OPTIONS", "CREDITS", "QUIT"};
// The options menu's toggles in pairs (animation, frame skipping, big video, blasts, sound filter).
constexpr std::string_view toggle_labels[] = {"NO ANIM", "ANIM",  "SKIP", "NO SKIP", "BIG",
                                              "SMALL",   "LIMIT", "ALL",  "FILTER",  "RAW"};
constexpr std::string_view new_game_row_labels[][2] = {
    {"LEVEL 1", "EASY"}, {"LEVEL 2", "NORMAL"}, {"LEVEL 3", "HARD"}, {"LEVEL 4", "HARDEST"}};

// The saved-game rows show in the menu palette: a dark blue fill under the white letters of font 14,
// and a blue border that the selected row's white outline (colour 253) stands out from.
constexpr int row_fill_colour = 20, row_border_colour = 44;
constexpr int menu_palette = 1;

// The options menu's three sliders (effects volume, music volume, mouse speed), each labelled
// between its buttons and its knob: the background quarter that holds the label and the label's
// top, both in that quarter, centred on the sliders' middle (x 538 of the screen, 218 of the quarter).
struct SliderLabel {
    int quarter;
    int top;
    std::string_view text;
};
constexpr int slider_middle = 218, slider_label_scale = 2;
constexpr SliderLabel slider_labels[] = {{menu_gump::options_background + 1, 41, "EFFECTS"},
                                         {menu_gump::options_background + 1, 92, "MUSIC"},
                                         {menu_gump::options_background + 3, 25, "MOUSE SPEED"}};

// The screens whose background is one panel cut into four quarter shapes, placed 2 x 2 (top left,
// top right, bottom left, bottom right), each screen's first quarter shape.
constexpr int panels[] = {menu_gump::save_background, menu_gump::load_background, menu_gump::options_background,
                          menu_gump::title_background};

// The quarter (0 to 3) of a panel that the shape is, or -1.
int panel_quarter(int shape) {
    for (const int first : panels)
        if (shape >= first && shape < first + 4) return shape - first;
    return -1;
}

// A quarter of a panel: the panel's fill with its border on the panel's outer sides only, so that
// the four read as one panel with no line across it; transparent outer corner and the hole.
Picture quarter_picture(const DialogShapeLayout& layout, int quarter, int fill) {
    Picture p(layout.width, layout.height, 0, 0, fill);
    const int top = quarter < 2 ? 0 : -1, bottom = quarter < 2 ? -1 : p.height - 1;
    const int left = quarter % 2 == 0 ? 0 : -1, right = quarter % 2 == 0 ? -1 : p.width - 1;
    for (int x = 0; x < p.width; ++x)
        for (const int y : {top, bottom})
            if (y >= 0) p.at(x, y) = bordered_picture_border;
    for (int y = 0; y < p.height; ++y)
        for (const int x : {left, right})
            if (x >= 0) p.at(x, y) = bordered_picture_border;
    p.at(left >= 0 ? left : right, top >= 0 ? top : bottom) = transparent;
    punch_hole(p, 0);
    return p;
}

// The words on a frame of the title menu's entries (frame 1 is the selected entry), of the options
// menu's toggles (frame 0 lit), DONE, the sliders' minus and plus and the sliders' labels, and of
// the new-game chooser (its title, two frames side by side for a French edition; each row's two
// halves).
void label(Picture& p, int shape, int frame) {
    using namespace menu_gump;
    if (shape >= options_toggle && shape < options_toggle + 10)
        write_label(p, toggle_labels[shape - options_toggle], frame == 0 ? selected_label_colour : label_colour);
    else if (shape == options_done)
        write_label(p, "DONE", frame == 0 ? label_colour : selected_label_colour);
    else if (shape >= title_entry && shape < title_entry + 6)
        write_label(p, title_entry_labels[shape - title_entry], frame == 0 ? label_colour : selected_label_colour);
    else if (shape == new_game_title)
        write_label(p, frame == 0 ? "NEW GAME" : "DIFFICULTY", selected_label_colour);
    else if (shape >= new_game_row && shape < new_game_row + 4)
        write_label(p, new_game_row_labels[shape - new_game_row][frame], label_colour);
    else if (shape == slider_minus || shape == slider_minus + 1)
        write_label(p, shape == slider_minus ? "-" : "+", label_colour);
    for (const SliderLabel& slider : slider_labels)
        if (shape == slider.quarter)
            write_text(p, slider.text, label_colour, slider_middle - text_width(slider.text, slider_label_scale) / 2,
                       slider.top, slider_label_scale);
}

// Frame n of a shape: bordered_picture with its fill, or the saved-game row in its own colours, and
// the words it carries. The help screen's buttons show in the help pages' palette, which is the menu
// palette.
Picture menu_picture(const DialogShapeLayout& layout, int fill, int frame) {
    using namespace menu_gump;
    if (layout.shape == row) {
        Picture p = bordered_picture(layout.width, layout.height, row_fill_colour, frame);
        for (int& pixel : p.pixels)
            if (pixel == bordered_picture_border) pixel = row_border_colour;
        return p;
    }
    if (const int quarter = panel_quarter(layout.shape); quarter >= 0) {
        Picture p = quarter_picture(layout, quarter, fill);
        label(p, layout.shape, frame);
        return p;
    }
    Picture p = bordered_picture(layout.width, layout.height, fill, frame);
    if (layout.shape == help_next || layout.shape == help_close)
        write_label(p, layout.shape == help_next ? "NEXT" : "CLOSE", readable_ink(fill, menu_palette));
    label(p, layout.shape, frame);
    return p;
}

}  // namespace

const std::vector<DialogShapeLayout>& menu_shape_layouts() {
    static const std::vector<DialogShapeLayout> layouts = [] {
        std::vector<DialogShapeLayout> l;
        // The lower quarters reach below the last row of the load list (y 406 to 425).
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int height = quarter < 2 ? 174 : 200;
            l.push_back({menu_gump::save_background + quarter, 208, height, 1});
            l.push_back({menu_gump::load_background + quarter, 208, height, 1});
        }
        l.push_back({menu_gump::row, 280, 20, 1});
        l.push_back({menu_gump::help_next, 40, 20, 2});
        l.push_back({menu_gump::help_close, 40, 20, 2});
        for (int toggle = 0; toggle < 10; ++toggle) l.push_back({menu_gump::options_toggle + toggle, 50, 20, 2});
        l.push_back({menu_gump::options_slider_track, 140, 12, 1});
        l.push_back({menu_gump::options_slider_track + 1, 140, 12, 1});
        l.push_back({menu_gump::options_done, 80, 24, 2});
        l.push_back({menu_gump::slider_knob, 6, 10, 1});
        l.push_back({menu_gump::slider_minus, 14, 14, 2});
        l.push_back({menu_gump::slider_minus + 1, 14, 14, 2});
        for (int quarter = 0; quarter < 4; ++quarter) {
            l.push_back({menu_gump::options_background + quarter, 319, 120, 1});
            l.push_back({menu_gump::title_background + quarter, 319, 120, 1});
        }
        for (int entry = 0; entry < 6; ++entry) l.push_back({menu_gump::title_entry + entry, 120, 40, 2});
        l.push_back({menu_gump::new_game_title, 180, 30, 2});
        for (int row = 0; row < 4; ++row) l.push_back({menu_gump::new_game_row + row, 160, 40, 2});
        return l;
    }();
    return layouts;
}

void add_menu_screen_shapes(std::vector<std::optional<Bytes>>& entries) {
    const auto& layouts = menu_shape_layouts();
    // The fill of the layout's frame; a panel's quarters all take the fill of its first.
    const auto fill = [&](const DialogShapeLayout& layout, int frame) {
        const int quarter = panel_quarter(layout.shape);
        const int shape = quarter < 0 ? layout.shape : layout.shape - quarter;
        const auto own = std::find_if(layouts.begin(), layouts.end(),
                                      [&](const DialogShapeLayout& l) { return l.shape == shape; });
        return first_fill_colour + 2 * static_cast<int>(own - layouts.begin()) + frame;
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const DialogShapeLayout& layout = layouts[i];
        std::vector<Picture> frames;
        for (int frame = 0; frame < layout.frames; ++frame)
            frames.push_back(menu_picture(layout, fill(layout, frame), frame));
        const auto n = static_cast<std::size_t>(layout.shape);
        if (entries.size() <= n) entries.resize(n + 1);
        entries[n] = encode_shape(frames, {.compressed = i % 2 == 0, .prefix = false});
    }
}

}  // namespace halvrost::sample
