// The sample data's script side: shape 794's fit rule and shape 2046 in TYPEFLAG.DAT, and the
// camera and arming classes of EUSECODE.FLX run through the intrinsics.
#include <gtest/gtest.h>

#include "intrinsic_world.h"
#include "sample-data/armed_arrival_data.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost {
namespace {

using testing::IntrinsicWorld;
namespace box = sample::collision_shape;
namespace world_class = sample::world_class;

using testing::base;

// Class 0 is a SMOKE entry with no code, and add_world_usecode_classes appends the sample's world
// classes after it; both script tests build their machine from this list.
std::vector<sample::UsecodeClassEntry> sample_classes() {
    std::vector<sample::UsecodeClassEntry> classes{{"SMOKE", std::nullopt}};
    sample::add_world_usecode_classes(classes);
    return classes;
}

TEST(SampleScriptData, FlatShapesFitWithoutHeight) {
    IntrinsicWorld w;
    w.world.update_fast_area(base, base);
    w.place(box::crate, base, base, 16);
    // TYPEFLAG.DAT gives shape 2046 an entry and the unknown collision shape none. Intrinsic 188
    // takes shape, x, y and z and returns 1 where the shape fits at that spot, where the crate at
    // z 16 already stands: the flat tile and sheet fit, but another crate does not.
    EXPECT_NE(w.world.shape_info(sample::shape_2046), nullptr);
    EXPECT_EQ(w.world.shape_info(box::unknown), nullptr);
    EXPECT_EQ(w.call_words(188, {box::tile, base, base, 16}), 1u) << "no height by shape 794's flag 0x1";
    EXPECT_EQ(w.call_words(188, {box::sheet, base, base, 16}), 1u);
    EXPECT_EQ(w.call_words(188, {box::crate, base, base, 16}), 0u);
}

// Each camera class runs twice on a fresh world with global 0 preset to 0xEE. With the world's
// frame box as built, the class writes 0 there; once frame_box reports a box of 1 << 20 by 1 <<
// 20, it writes a nonzero value.
TEST(SampleScriptData, CameraClassesFollowOnlyItemsOnTheScreen) {
    for (const std::uint16_t cls : {world_class::camera_co, world_class::camera_ns, world_class::camera_ew}) {
        IntrinsicWorld w(testing::sample_shapes(), sample_classes());
        w.world.update_fast_area(base, base);
        const std::uint16_t camera = w.place(box::crate, base, base);
        w.add_npc(1, box::crate);
        // NPC 1 is taken up and put down at base + 64, away from the camera item at base.
        w.world.take_item(1);
        w.world.place_held(base + 64, base, 0);
        w.machine.globals[0] = 0xEE;
        w.machine.spawn(cls, 1, camera, {});
        EXPECT_EQ(w.global_word(0), 0) << cls;
        w.world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
        w.machine.spawn(cls, 1, camera, {});
        EXPECT_GT(w.global_word(0), 0) << cls;
        EXPECT_TRUE(w.machine.faults.empty()) << cls;
    }
}

// The effect rooms' arming egg hands the arriving avatar one pistol; arriving again while it holds
// one leaves no second pistol anywhere.
TEST(SampleScriptData, ArmingEggGivesTheAvatarOnePistol) {
    namespace armed = sample::armed_arrival;
    IntrinsicWorld w(testing::sample_shapes(), sample_classes());
    w.world.update_fast_area(base, base);
    w.add_npc(1, 1);
    const std::uint16_t egg = w.place(box::tile, base, base);
    const auto pistols = [&] {
        return std::count_if(w.world.items.begin(), w.world.items.end(),
                             [](const auto& entry) { return entry.second.shape == armed::pistol; });
    };
    // Each spawn of the arming class on the egg is one arrival. The second pass checks that the
    // pistol stays held by NPC 1 and that the world still counts one pistol.
    for (int arrival = 1; arrival <= 2; ++arrival) {
        w.machine.spawn(armed::arming_class, 7, egg, {});
        const std::uint16_t held = w.world.find_in_inventory(armed::pistol);
        ASSERT_NE(held, 0) << arrival;
        EXPECT_EQ(w.world.find_item(held)->parent, 1) << arrival;
        EXPECT_EQ(pistols(), 1) << arrival;
    }
    // Every call the class made was served, with no fault recorded.
    EXPECT_TRUE(w.machine.faults.empty());
    EXPECT_TRUE(w.machine.missing_calls.empty());
}

}  // namespace
}  // namespace halvrost
