#pragma once
// The screen shapes of the computer terminal, the keypad and the shop in GUMPS.FLX. Shape 22, the
// shop's first background piece, is the notice picture of dialog_shapes_data.h.

#include <optional>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/dialog_shapes_data.h"

namespace halvrost::sample {

namespace game_screen_gump {
inline constexpr int keypad = 10;         // 104 x 130, one frame
inline constexpr int keypad_keys = 11;    // 26 x 24, frames 0-11 up, 12-23 pressed
inline constexpr int keypad_digits = 12;  // 5 x 7, frames 0-9 for the digits 1-9 and 0
inline constexpr int shop_previous = 13;  // the shop's buttons: two frames each
inline constexpr int shop_next = 14;
inline constexpr int shop_no = 15;
inline constexpr int shop_yes = 16;
inline constexpr int shop_background = 23;  // 23 to 25, one frame each
inline constexpr int shop_idle = 26;
inline constexpr int shop_other_list = 27;
inline constexpr int shop_buy = 28;
inline constexpr int shop_finish = 29;
inline constexpr int terminal = 30;  // 240 x 160 above, 240 x 40 below
inline constexpr int shop_back = 83;
}  // namespace game_screen_gump

// The shapes above with their sizes.
const std::vector<DialogShapeLayout>& game_screen_shape_layouts();

// Frame n of every shape above but the digits is bordered_picture with fill
// game_screen_fill(shape, n), a colour no other frame here has (130 to 187), and the hole of frame
// n % 2; the keypad's keys carry their digit, DEL or OK, and the shop's buttons their action. The
// digits' frames are their digit in the 5 x 7 letters on that fill. Words and digits are in the
// game palette's black or white, whichever reads on the fill.
int game_screen_fill(int shape, int frame);
void add_game_screen_shapes(std::vector<std::optional<Bytes>>& entries);

}  // namespace halvrost::sample
