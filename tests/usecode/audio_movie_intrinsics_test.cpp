/*
 * Checks that audio and movie intrinsics, called by number with packed arguments through
 * IntrinsicWorld, reach the recording audio object and the movie hook with the right values. Audio
 * reaches the recorder only once world.audio points at it; without that, every audio intrinsic
 * returns 0 and records nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intrinsic_world.h"

namespace halvrost {
namespace {

using testing::Args;
using testing::IntrinsicWorld;
using testing::MovieCall;

constexpr std::uint16_t item = 300;

// An item pointer and a sound, as the item-sound intrinsics take them.
Args item_sound(UCPointer pointer, std::uint16_t sound) { return Args{}.ptr(pointer).word(sound); }

TEST(AudioIntrinsics, CallsReachTheAudio) {
    struct Case {
        std::uint16_t number;
        Args args;
        std::vector<std::string> calls;
    };
    // Several numbers share one action: 21 and 69 both play once, and 171 and 212 both start an
    // effect with 64, 255 and 0 added. The last two rows show that a stack pointer and absent
    // arguments both give 0.
    const Case cases[] = {
        {21, item_sound(uc_pointer::immediate(item), 40), {"once 40 300"}},
        {42, item_sound(uc_pointer::immediate(item), 41), {"play 41 300"}},
        {69, item_sound(uc_pointer::immediate(item), 42), {"once 42 300"}},
        {59, item_sound(uc_pointer::immediate(item), 43), {"stop 43 300"}},
        {119, Args{}.ptr(uc_pointer::immediate(item)), {"stop item 300"}},
        {171, Args{}.word(7), {"effect 7 64 255 0"}},
        {212, Args{}.word(8), {"effect 8 64 255 0"}},
        {209, Args{}, {"stop all"}},
        {18, Args{}.word(16), {"music 16"}},
        {145, Args{}, {"music stop"}},
        {21, item_sound(uc_pointer::stack(0x4321, 0), 40), {"once 40 0"}},
        {21, Args{}, {"once 0 0"}},
    };
    for (const Case& c : cases) {
        IntrinsicWorld w;
        w.world.audio = &w.audio;
        EXPECT_EQ(w.call_raw(c.number, c.args), 0u) << c.number;
        EXPECT_EQ(w.audio.calls, c.calls) << c.number;
    }
}

TEST(AudioIntrinsics, PlayingTest) {
    IntrinsicWorld w;
    w.world.audio = &w.audio;
    w.audio.playing.insert({40, item});
    // 61 answers 1 only for the exact sound and item pair in playing; another sound or the next
    // item gives 0.
    EXPECT_EQ(w.call_raw(61, item_sound(uc_pointer::immediate(item), 40)), 1u);
    EXPECT_EQ(w.call_raw(61, item_sound(uc_pointer::immediate(item), 41)), 0u);
    EXPECT_EQ(w.call_raw(61, item_sound(uc_pointer::immediate(item + 1), 40)), 0u);
}

TEST(AudioIntrinsics, WithoutAudioNothingPlays) {
    IntrinsicWorld w;
    // The playing entry makes the playing test a real check, since it must still answer 0.
    w.audio.playing.insert({40, item});
    for (const std::uint16_t number : w.families.audio)
        EXPECT_EQ(w.call_raw(number, item_sound(uc_pointer::immediate(item), 40)), 0u) << number;
    EXPECT_TRUE(w.audio.calls.empty());
}

TEST(MovieIntrinsics, HookGetsTheNameAndKind) {
    IntrinsicWorld w;
    const std::uint16_t name = w.machine.heap.new_string("INTRO");
    // The name is read from the second pointer.
    const auto movie = [](UCPointer pointer) { return Args{}.ptr(uc_pointer::immediate(99)).ptr(pointer); };
    struct Case {
        std::uint16_t number;
        MovieKind kind;
    };
    const Case cases[] = {{210, MovieKind::faded},
                          {15, MovieKind::faded},
                          {147, MovieKind::immediate},
                          {170, MovieKind::immediate},
                          {96, MovieKind::overlay}};
    std::vector<MovieCall> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(w.call_raw(c.number, movie(uc_pointer::heap_id(name))), 0u);
        expected.push_back({"INTRO", c.kind, 0});
    }
    EXPECT_EQ(w.movies, expected);

    // Anything but the heap id of an existing string does nothing.
    w.movies.clear();
    w.call_raw(96, movie(uc_pointer::immediate(name)));
    w.call_raw(96, movie(uc_pointer::heap_id(name + 1)));
    w.call_raw(96, movie(uc_pointer::global(0)));
    // A lone pointer leaves the second argument, where the name is read, missing.
    w.call_raw(96, Args{}.ptr(uc_pointer::heap_id(name)));
    EXPECT_TRUE(w.movies.empty());
}

TEST(MovieIntrinsics, WithoutHookNothingHappens) {
    IntrinsicWorld w;
    UCMachine machine(w.kernel, w.classes);
    // An empty hook still binds the movie numbers, and each bound intrinsic must return 0 when
    // called.
    const auto bound = register_movie_intrinsics(machine, {});
    const std::uint16_t name = machine.heap.new_string("INTRO");
    UCProcess caller(machine, 0, 1, 0, 0, {});
    for (const std::uint16_t number : bound)
        EXPECT_EQ(machine.intrinsics.at(number)(machine, caller, Args{}.ptr(0).ptr(uc_pointer::heap_id(name)).bytes), 0u);
}

}  // namespace
}  // namespace halvrost
