#include "sample-data/game_screen_shapes_data.h"

#include <cstddef>
#include <string_view>

#include "sample-data/palette_data.h"
#include "sample-data/picture_text.h"

namespace halvrost::sample {

namespace {

// Every frame of every shape here has a fill colour of its own, from this one on.
constexpr int first_fill_colour = 130;
// The screens show over the world, in the game palette.
constexpr int game_palette = 0;

// The keypad's keys in key order, up (frames 0-11) and pressed (frames 12-23) alike.
constexpr std::string_view keypad_key_labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "DEL", "0", "OK"};
constexpr std::string_view digits_of_frames = "1234567890";

struct ButtonLabel {
    int shape;
    std::string_view text;
};
constexpr ButtonLabel shop_button_labels[] = {
    {game_screen_gump::shop_previous, "<"},        {game_screen_gump::shop_next, ">"},
    {game_screen_gump::shop_no, "NO"},             {game_screen_gump::shop_yes, "YES"},
    {game_screen_gump::shop_buy, "BUY"},           {game_screen_gump::shop_finish, "DONE"},
    {game_screen_gump::shop_other_list, "LIST 1"}, {game_screen_gump::shop_back, "BACK"},
};

// Frame n of a shape: its picture, with the words or the digit it stands for in the game
// palette's black or white, whichever reads on its fill.
Picture game_screen_picture(const DialogShapeLayout& layout, int frame) {
    using namespace game_screen_gump;
    const int fill = game_screen_fill(layout.shape, frame);
    const int ink = readable_ink(fill, game_palette);
    if (layout.shape == keypad_digits) {
        // The digit fills the whole frame, which is as large as a letter.
        Picture digit(layout.width, layout.height, 0, 0, fill);
        write_text(digit, digits_of_frames.substr(static_cast<std::size_t>(frame), 1), ink, 0, 0, 1);
        return digit;
    }
    // The terminal's lower frame is a low strip under the screen.
    const int height = layout.shape == terminal && frame == 1 ? 40 : layout.height;
    Picture p = bordered_picture(layout.width, height, fill, frame % 2);
    if (layout.shape == keypad_keys) write_label(p, keypad_key_labels[frame % 12], ink);
    for (const ButtonLabel& button : shop_button_labels)
        if (button.shape == layout.shape) write_label(p, button.text, ink);
    punch_hole(p, frame % 2);
    return p;
}

}  // namespace

const std::vector<DialogShapeLayout>& game_screen_shape_layouts() {
    using namespace game_screen_gump;
    // Fills go up the game palette's greens from dark to bright in this order: the shop's panels and
    // the keypad's digits come first, so that the shop's orange lines and the digits' white read
    // on them.
    static const std::vector<DialogShapeLayout> layouts = {
        {terminal, 240, 160, 2},           {keypad, 104, 130, 1},            {shop_background, 211, 133, 1},
        {shop_background + 1, 200, 158, 1}, {shop_background + 2, 190, 76, 1}, {keypad_digits, 5, 7, 10},
        {keypad_keys, 26, 24, 24},         {shop_previous, 24, 16, 2},       {shop_next, 24, 16, 2},
        {shop_no, 30, 14, 2},              {shop_yes, 30, 14, 2},            {shop_idle, 40, 16, 2},
        {shop_other_list, 60, 16, 2},      {shop_buy, 60, 20, 2},            {shop_finish, 60, 20, 2},
        {shop_back, 60, 16, 2},
    };
    return layouts;
}

int game_screen_fill(int shape, int frame) {
    const auto& layouts = game_screen_shape_layouts();
    int fill = first_fill_colour;
    for (std::size_t i = 0; i < layout_index(layouts, shape); ++i) fill += layouts[i].frames;
    return fill + frame;
}

void add_game_screen_shapes(std::vector<std::optional<Bytes>>& entries) {
    for (const DialogShapeLayout& layout : game_screen_shape_layouts()) {
        std::vector<Picture> frames;
        for (int frame = 0; frame < layout.frames; ++frame) frames.push_back(game_screen_picture(layout, frame));
        const auto n = static_cast<std::size_t>(layout.shape);
        if (entries.size() <= n) entries.resize(n + 1);
        entries[n] = encode_shape(frames, {.compressed = layout.frames % 2 == 0, .prefix = false});
    }
}

}  // namespace halvrost::sample
