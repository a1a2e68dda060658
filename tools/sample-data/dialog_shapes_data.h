#pragma once
// The screen shapes of the yes/no questions and notices in GUMPS.FLX: the answer buttons and the
// dialog pictures.

#include <cstddef>
#include <optional>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

namespace dialog_gump {
inline constexpr int yes = 19;            // 30 x 14, two frames
inline constexpr int no = 20;             // 30 x 14, two frames
inline constexpr int quit_question = 21;  // 300 x 90, one frame
inline constexpr int notice = 22;         // 400 x 100, one frame
inline constexpr int ok = 80;             // 40 x 16, two frames
inline constexpr int load_question = 17;  // 300 x 90, one frame: quick load and autosave load
inline constexpr int save_question = 18;  // 300 x 90, one frame: quick save
inline constexpr int loaded_notice = 78;  // 400 x 100, one frame
inline constexpr int saved_notice = 79;   // 400 x 100, one frame
}  // namespace dialog_gump

struct DialogShapeLayout {
    int shape = 0;
    int width = 0;
    int height = 0;
    int frames = 0;
};

// The shapes above with their sizes.
const std::vector<DialogShapeLayout>& dialog_shape_layouts();

// The index of the shape's layout in the list; std::invalid_argument when it is not there.
std::size_t layout_index(const std::vector<DialogShapeLayout>& layouts, int shape);

// Frame n of a dialog shape, hot spot (0, 0): a border in colour 15 around a fill of
// 40 + 2 * (index in dialog_shape_layouts()) + n (64, black, for the plain notice), transparent
// at the four corner pixels and at the hole (width / 2 + n, height / 2), so frame 1's hole sits
// one pixel right of frame 0's. The buttons carry their answers and the questions and notices (but
// the plain notice 22, which the shop's panel shows too) their words in the game palette's black
// or white (readable_ink): a title above the buttons' row and a hint at the keys below it.
Picture dialog_shape_picture(int shape, int frame);
// The same pattern for any size and fill: border 15, transparent corners and the hole of frame n.
inline constexpr int bordered_picture_border = 15;
Picture bordered_picture(int width, int height, int fill, int frame);
// Makes the hole of frame n transparent again, over words written across it.
void punch_hole(Picture& picture, int frame);

// Puts the dialog shapes into GUMPS.FLX's entries, growing the list with absent entries as needed.
void add_dialog_shapes(std::vector<std::optional<Bytes>>& entries);

}  // namespace halvrost::sample
