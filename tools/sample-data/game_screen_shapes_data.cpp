#include "sample-data/game_screen_shapes_data.h"

#include <cstddef>

namespace halvrost::sample {

namespace {

// Every frame of every shape here has a fill colour of its own, from this one on.
constexpr int first_fill_colour = 130;

}  // namespace

const std::vector<DialogShapeLayout>& game_screen_shape_layouts() {
    using namespace game_screen_gump;
    static const std::vector<DialogShapeLayout> layouts = {
        {terminal, 240, 160, 2},       {keypad, 104, 130, 1},     {keypad_keys, 26, 24, 24},
        {keypad_digits, 5, 7, 10},     {shop_previous, 24, 16, 2}, {shop_next, 24, 16, 2},
        {shop_no, 30, 14, 2},          {shop_yes, 30, 14, 2},     {shop_background, 211, 133, 1},
        {shop_background + 1, 200, 158, 1}, {shop_background + 2, 190, 76, 1}, {shop_idle, 40, 16, 2},
        {shop_other_list, 60, 16, 2},  {shop_buy, 60, 20, 2},     {shop_finish, 60, 20, 2},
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
        for (int frame = 0; frame < layout.frames; ++frame) {
            // The terminal's lower frame is a low strip under the screen.
            const int height = layout.shape == game_screen_gump::terminal && frame == 1 ? 40 : layout.height;
            frames.push_back(bordered_picture(layout.width, height, game_screen_fill(layout.shape, frame), frame % 2));
        }
        const auto n = static_cast<std::size_t>(layout.shape);
        if (entries.size() <= n) entries.resize(n + 1);
        entries[n] = encode_shape(frames, {.compressed = layout.frames % 2 == 0, .prefix = false});
    }
}

}  // namespace halvrost::sample
