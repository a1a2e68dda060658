#include "sample-data/dialog_shapes_data.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace halvrost::sample {

namespace {

constexpr int border_colour = 15;
constexpr int first_fill_colour = 48;

}  // namespace

std::size_t layout_index(const std::vector<DialogShapeLayout>& layouts, int shape) {
    const auto it = std::find_if(layouts.begin(), layouts.end(), [&](const auto& l) { return l.shape == shape; });
    if (it == layouts.end()) throw std::invalid_argument("not a layout of shape " + std::to_string(shape));
    return static_cast<std::size_t>(it - layouts.begin());
}

const std::vector<DialogShapeLayout>& dialog_shape_layouts() {
    static const std::vector<DialogShapeLayout> layouts = {
        {dialog_gump::yes, 30, 14, 2},          {dialog_gump::no, 30, 14, 2},
        {dialog_gump::quit_question, 300, 90, 1}, {dialog_gump::notice, 400, 100, 1},
        {dialog_gump::ok, 40, 16, 2},           {dialog_gump::load_question, 300, 90, 1},
        {dialog_gump::save_question, 300, 90, 1}, {dialog_gump::loaded_notice, 400, 100, 1},
        {dialog_gump::saved_notice, 400, 100, 1},
    };
    return layouts;
}

Picture dialog_shape_picture(int shape, int frame) {
    const std::size_t index = layout_index(dialog_shape_layouts(), shape);
    const DialogShapeLayout& layout = dialog_shape_layouts()[index];
    return bordered_picture(layout.width, layout.height, first_fill_colour + 2 * static_cast<int>(index) + frame,
                            frame);
}

Picture bordered_picture(int width, int height, int fill, int frame) {
    Picture p(width, height, 0, 0, fill);
    for (int x = 0; x < p.width; ++x) p.at(x, 0) = p.at(x, p.height - 1) = border_colour;
    for (int y = 0; y < p.height; ++y) p.at(0, y) = p.at(p.width - 1, y) = border_colour;
    p.at(0, 0) = p.at(p.width - 1, 0) = p.at(0, p.height - 1) = p.at(p.width - 1, p.height - 1) = transparent;
    p.at(p.width / 2 + frame, p.height / 2) = transparent;
    return p;
}

void add_dialog_shapes(std::vector<std::optional<Bytes>>& entries) {
    for (const DialogShapeLayout& layout : dialog_shape_layouts()) {
        std::vector<Picture> frames;
        for (int frame = 0; frame < layout.frames; ++frame) frames.push_back(dialog_shape_picture(layout.shape, frame));
        const auto n = static_cast<std::size_t>(layout.shape);
        if (entries.size() <= n) entries.resize(n + 1);
        // Both codings appear: the single-frame shapes uncompressed, the others compressed.
        entries[n] = encode_shape(frames, {.compressed = layout.frames > 1, .prefix = false});
    }
}

}  // namespace halvrost::sample
