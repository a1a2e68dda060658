#pragma once
// A shape's picture as the game's view shows a box of its footprint: 8 pixels across and 4 down
// per cell of x or y, 8 up per height step, the hot spot at the box's far bottom corner (the item's
// own point). The top face is drawn brightest, the face toward +y darker and the one toward +x
// darker still, all in one colour ramp of the main palette, with dark outlines round every face;
// a flat footprint gives the top face alone.

#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

// The first index of each of the main palette's 64-colour ramps (palette_data.h).
enum class Ramp { grey = 0, red = 64, green = 128, blue = 192 };

struct BoxLook {
    Ramp ramp = Ramp::grey;
    int shade = 0;       // added to every face's level: below 0 for a darker look
    bool dark = false;   // black but the top face's outline: a wall seen from behind
};

// The picture of the record's footprint, whose x and y are at least 1.
Picture box_picture(const ShapeRecord& record, BoxLook look);

}  // namespace halvrost::sample
