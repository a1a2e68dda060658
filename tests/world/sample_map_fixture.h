#pragma once
// A World on a map of the sample FIXED.DAT, with the sample ANIM.DAT, a kernel and sounds that log;
// every item counts as on screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_audio.h"
#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "world/kernel/kernel.h"
#include "world/world.h"
#include "world_fixture.h"

namespace halvrost::testing {

class SampleMapTest : public ::testing::Test {
protected:
    // Loads map `number` with the fast area around (centre, centre).
    SampleMapTest(std::int32_t number, std::int32_t centre)
        : world(sample_shape_table()),
          maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT"),
          anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))) {
        world.map_archive = &maps;
        world.populate_map(number);
        world.update_fast_area(centre, centre);
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
        world.audio = &audio;
    }

    // Advances the clock tick by tick, running a kernel frame after each.
    void run_ticks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            kernel.advance_clock(1'000'000 / Kernel::ticks_per_second + 1);
            kernel.run_frame();
        }
    }

    Kernel kernel;
    World world;
    FlexArchive maps;
    AnimDat anim;
    FakeAudio audio;
    std::vector<std::string> log;
};

}  // namespace halvrost::testing
