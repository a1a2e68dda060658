#include "sample-data/menu_screen_shapes_data.h"

#include <cstddef>

namespace halvrost::sample {

namespace {
constexpr int first_fill_colour = 100;
}  // namespace

const std::vector<DialogShapeLayout>& menu_shape_layouts() {
    static const std::vector<DialogShapeLayout> layouts = [] {
        std::vector<DialogShapeLayout> l;
        for (int quarter = 0; quarter < 4; ++quarter) {
            l.push_back({menu_gump::save_background + quarter, 208, 174, 1});
            l.push_back({menu_gump::load_background + quarter, 208, 174, 1});
        }
        l.push_back({menu_gump::row, 280, 20, 1});
        l.push_back({menu_gump::help_next, 40, 20, 2});
        l.push_back({menu_gump::help_close, 40, 20, 2});
        return l;
    }();
    return layouts;
}

void add_menu_screen_shapes(std::vector<std::optional<Bytes>>& entries) {
    const auto& layouts = menu_shape_layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const DialogShapeLayout& layout = layouts[i];
        std::vector<Picture> frames;
        for (int frame = 0; frame < layout.frames; ++frame)
            frames.push_back(bordered_picture(layout.width, layout.height,
                                              first_fill_colour + 2 * static_cast<int>(i) + frame, frame));
        const auto n = static_cast<std::size_t>(layout.shape);
        if (entries.size() <= n) entries.resize(n + 1);
        entries[n] = encode_shape(frames, {.compressed = i % 2 == 0, .prefix = false});
    }
}

}  // namespace halvrost::sample
