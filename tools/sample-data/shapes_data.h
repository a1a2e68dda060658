#pragma once
// Test pictures of the synthetic data set: world shapes (SHAPES.FLX), screen shapes (GUMPS.FLX)
// and mouse pointers (MOUSE.SHP).

#include <cstdint>
#include <span>

#include "gamedata/bytes.h"
#include "sample-data/shape_encoder.h"

namespace halvrost::sample {

// The picture of world shape n, frame 0: a box with cut corners sized for the shape's footprint
// in sample_shape_records() (8 (x + y) pixels wide, 4 (x + y) + 8 z high, at least 4 x 4), its hot
// spot at the bottom row, 8 x in from the left; the translucent render_shape::pane is drawn in the
// blend colours 249 to 252. Frame 1 is the same picture mirrored; further frames
// repeat frames 0 and 1 with their fill colours moved on by 4 for each pair. An actor shape's
// frames from 8 on repeat its frames 2 to 7 in turn, and the avatar's frames from 2 on are drawn
// light above and dark below, so that it stands out on green, dark and light walls and floors.
Picture world_shape_picture(int shape, int frame);

// Frames of world shape n: as many as an effect sprite's animation uses, for an actor shape as
// many as its actions in the sample animation table show, else 2.
int world_shape_frame_count(int shape);

// Whether world shape n has the picture above in SHAPES.FLX; the shapes render_shape::wide_frame and
// render_shape::no_entry (type_flags_data.h) and lighting_shape::banner (lighting_data.h) do not.
bool world_shape_has_picture(int shape);

// Whether frame 1 of world shape n is its frame 0 mirrored; not so for the shadow room's gun,
// whose frame 1 adds a muzzle flash (shadow_room_data.h).
bool world_shape_mirrors_frame_zero(int shape);

// The SHAPES.FLX entry of world shape n (as shapes_file writes it): its frames, each repeated
// picture stored once.
Bytes world_shape_entry(int shape);

// SHAPES.FLX: one entry per sample shape record; frame 1 uncompressed, the others compressed, all
// with the 8-byte prefix. Shape render_shape::wide_frame has a valid frame 0 and a frame 1 of
// 5000 x 1; the banner's frames are banner_picture's; shape render_shape::no_entry's entry is absent (offset 0), and so are the entries of
// `left_out`.
Bytes shapes_file(std::span<const std::uint16_t> left_out = {});

// GUMPS.FLX: six screen shapes of 20 framed pictures each, no prefix: small icons, except the
// status-bar box backgrounds (shape 1, frames 0-3: 112 x 26, grey that the bar's numbers read on)
// and the pickup notice tile (shape 2, frame 0: 28 x 28); then the dialog shapes 19 to 22 and 80
// of dialog_shapes_data.h and the movie frame shapes 51 to 53 of movie_data.h, the terminal,
// keypad and shop shapes of game_screen_shapes_data.h, the entries between them absent.
Bytes gumps_file();

// MOUSE.SHP: 33 pointer frames of 11 x 11 with the hot spot in the middle, each a line from the
// middle toward direction frame % 8 (0 up, clockwise), no prefix.
Bytes mouse_file();

}  // namespace halvrost::sample
