#pragma once
// STATIC/WPNOVLAY.DAT: one entry per avatar action, records of (i8 x, i8 y, u16 frame).

#include <cstdint>

#include "gamedata/bytes.h"
#include "sample-data/anim_dat_data.h"

namespace halvrost::sample {

// The record of overlay class k, direction slot d and frame f of an action.
struct OverlayRecordFields {
    int x = 0, y = 0;
    std::uint16_t frame = 0;
};
OverlayRecordFields sample_overlay_record(unsigned k, unsigned d, unsigned f);

// An entry for each action of shape 1 with the weapon-overlay bit (0x02 in header byte 1): for
// every class 0 to 4, direction and frame, the sample record, at G x (k x D + d) + f.
Bytes wpnovlay_file(const SampleAnimTable& actions);

}  // namespace halvrost::sample
