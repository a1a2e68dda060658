#include "sample-data/dialog_shapes_data.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sample-data/palette_data.h"
#include "sample-data/picture_text.h"

namespace halvrost::sample {

namespace {

// Light grey panels in the game palette, where the dialogs show, each frame a shade of its own;
// but the plain notice, which is the shop's top panel too, is black, under the credits line that
// the shop writes on it in its font's orange.
constexpr int first_fill_colour = 40, notice_fill = 64;
constexpr int game_palette = 0;
// The title sits above the answer buttons (row 47 of the picture), the hint below them.
constexpr int title_top = 12, title_scale = 2, hint_top = 70;

// The words of a dialog picture: a button's label, or a question's or notice's title and a hint
// at the keys that answer it.
struct DialogWords {
    int shape;
    std::string_view title;
    std::string_view hint;
};

constexpr std::string_view answer_keys = "Y: YES    N: NO";
constexpr std::string_view notice_keys = "PRESS ENTER";

constexpr DialogWords dialog_words[] = {
    {dialog_gump::yes, "YES", {}},
    {dialog_gump::no, "NO", {}},
    {dialog_gump::ok, "OK", {}},
    {dialog_gump::quit_question, "QUIT THE GAME?", answer_keys},
    {dialog_gump::load_question, "LOAD SAVED GAME?", answer_keys},
    {dialog_gump::save_question, "QUICK SAVE?", answer_keys},
    {dialog_gump::loaded_notice, "GAME LOADED", notice_keys},
    {dialog_gump::saved_notice, "GAME SAVED", notice_keys},
};

void write_dialog_words(Picture& p, int shape, int fill) {
    const int word_colour = readable_ink(fill, game_palette);
    for (const DialogWords& words : dialog_words) {
        if (words.shape != shape) continue;
        if (words.hint.empty()) {
            write_label(p, words.title, word_colour);
        } else {
            write_centred_text(p, words.title, word_colour, title_top, title_scale);
            write_centred_text(p, words.hint, word_colour, hint_top, 1);
        }
    }
}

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
    const int fill =
        shape == dialog_gump::notice ? notice_fill : first_fill_colour + 2 * static_cast<int>(index) + frame;
    Picture p = bordered_picture(layout.width, layout.height, fill, frame);
    write_dialog_words(p, shape, fill);
    punch_hole(p, frame);
    return p;
}

Picture bordered_picture(int width, int height, int fill, int frame) {
    Picture p(width, height, 0, 0, fill);
    for (int x = 0; x < p.width; ++x) p.at(x, 0) = p.at(x, p.height - 1) = bordered_picture_border;
    for (int y = 0; y < p.height; ++y) p.at(0, y) = p.at(p.width - 1, y) = bordered_picture_border;
    p.at(0, 0) = p.at(p.width - 1, 0) = p.at(0, p.height - 1) = p.at(p.width - 1, p.height - 1) = transparent;
    punch_hole(p, frame);
    return p;
}

void punch_hole(Picture& picture, int frame) {
    picture.at(picture.width / 2 + frame, picture.height / 2) = transparent;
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
