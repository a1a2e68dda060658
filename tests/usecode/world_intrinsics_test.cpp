/*
 * Calls world intrinsics by number through an IntrinsicWorld harness, which takes a list of 16-bit
 * argument words and returns the intrinsic's result. Each test then checks the world fields,
 * kernel processes or heap strings the call changed. Table cases cover flags, counters and camera
 * values. Further tests cover random ranges, the busy player and combat, numbers as text, process
 * counting and killing, and map changes. The palette tests use a PaletteWorld whose base palette
 * is widened from 6-bit components; they step the kernel frame by frame so fade processes can run
 * to their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "intrinsic_world.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "usecode/uc_machine.h"
#include "world/palette_fade.h"
#include "world/palette_fader.h"

namespace halvrost {
namespace {

using testing::IntrinsicWorld;

// A process that does nothing, owned by an item and of a type the intrinsics look processes up by.
struct ItemProcess : Process {
    // The item and type given here are what the counting and killing intrinsics match on. The
    // under_modal flag sets runs_under_modal, which the kill test uses to spare one process.
    ItemProcess(std::uint16_t on_item, std::uint16_t of_type, bool under_modal = false) {
        item = on_item;
        type = of_type;
        runs_under_modal = under_modal;
    }
    // An empty run keeps the process alive until something terminates it.
    void run() override {}
};

TEST(WorldIntrinsics, ValuesAndFlags) {
    // before prepares the world, and result is the expected return value. field then reads one
    // world field after the call, and after is the value it must hold; zero stands in when a call
    // has no side effect to check.
    struct Case {
        const char* name;
        std::uint16_t number;
        std::initializer_list<std::uint16_t> words;
        std::function<void(World&)> before;
        std::uint32_t result;
        std::function<std::uint32_t(const World&)> field;
        std::uint32_t after;
    };
    const auto none = [](World&) {};
    const auto zero = [](const World&) -> std::uint32_t { return 0; };
    // In the last case both bounds are 0xFFF6, which is -10 as a signed 16-bit value, so the only
    // possible draw is -10, returned as 0xFFF6.
    const Case cases[] = {
        {"toggle", 0, {}, [](World& w) { w.toggle = 1; }, 1, zero, 0},
        {"toggle on", 181, {}, none, 0, [](const World& w) -> std::uint32_t { return w.toggle; }, 1},
        {"toggle off", 183, {}, [](World& w) { w.toggle = 1; }, 0, [](const World& w) -> std::uint32_t { return w.toggle; }, 0},
        {"shield charge rests at 500", 153, {}, none, 0, [](const World& w) -> std::uint32_t { return w.shield_charge; }, 500},
        {"an empty shield stays empty", 153, {}, [](World& w) { w.shield_charge = 0; }, 0,
         [](const World& w) -> std::uint32_t { return w.shield_charge; }, 0},
        {"difficulty", 41, {}, [](World& w) { w.difficulty = 3; }, 3, zero, 0},
        {"controlled NPC", 27, {}, [](World& w) { w.controlled_npc = 7; }, 7, zero, 0},
        {"player busy", 184, {}, [](World& w) { w.player_busy = 1; }, 1, zero, 0},
        {"script flag", 113, {}, [](World& w) { w.script_flag = 1; }, 1, zero, 0},
        {"script flag on", 114, {}, none, 0, [](const World& w) -> std::uint32_t { return w.script_flag; }, 1},
        {"script flag off", 117, {}, [](World& w) { w.script_flag = 1; }, 0,
         [](const World& w) -> std::uint32_t { return w.script_flag; }, 0},
        {"input locked", 115, {}, none, 0, [](const World& w) -> std::uint32_t { return w.input_locked; }, 1},
        {"input unlocked", 118, {}, [](World& w) { w.input_locked = 1; }, 0,
         [](const World& w) -> std::uint32_t { return w.input_locked; }, 0},
        {"keep palette override", 146, {}, none, 0, [](const World& w) -> std::uint32_t { return w.keep_palette_override; }, 1},
        {"drop palette override", 148, {}, [](World& w) { w.keep_palette_override = 1; }, 0,
         [](const World& w) -> std::uint32_t { return w.keep_palette_override; }, 0},
        {"status bar hidden", 95, {}, [](World& w) { w.status_bar_shown = 1; }, 0,
         [](const World& w) -> std::uint32_t { return w.status_bar_shown; }, 0},
        {"status bar shown", 97, {}, none, 0, [](const World& w) -> std::uint32_t { return w.status_bar_shown; }, 1},
        {"followed item", 67, {0x1234}, none, 0, [](const World& w) -> std::uint32_t { return w.followed_item; }, 0x1234},
        {"camera x", 135, {}, [](World& w) { w.camera_x = 70000; }, 70000, zero, 0},
        {"camera y", 136, {}, [](World& w) { w.camera_y = 9000; }, 9000, zero, 0},
        {"camera z", 214, {}, [](World& w) { w.camera_z = 48; }, 48, zero, 0},
        {"always 1", 44, {}, none, 1, zero, 0},
        {"always 1", 109, {}, none, 1, zero, 0},
        {"always 1", 167, {}, none, 1, zero, 0},
        {"always 0", 100, {}, none, 0, zero, 0},
        {"random in a one-value signed range", 24, {0xFFF6, 0xFFF6}, none, 0xFFF6, zero, 0},
    };
    // Each case gets a fresh world so flags set by one case cannot affect another.
    for (const Case& c : cases) {
        IntrinsicWorld w;
        c.before(w.world);
        EXPECT_EQ(w.call_words(c.number, c.words), c.result) << c.name;
        EXPECT_EQ(c.field(w.world), c.after) << c.name;
    }
}

TEST(WorldIntrinsics, RandomRangeDrawsFromTheWorldState) {
    IntrinsicWorld w;
    const std::uint32_t before = w.world.random_state;
    for (int i = 0; i < 50; ++i) {
        // 0xFFFB is -5 as a signed 16-bit value, so each draw is cast back to signed and must lie
        // in -5..3.
        const auto value = static_cast<std::int16_t>(w.call_words(24, {0xFFFB, 3}));
        EXPECT_GE(value, -5);
        EXPECT_LE(value, 3);
    }
    // Drawing must advance the world's random state.
    EXPECT_NE(w.world.random_state, before);
}

TEST(WorldIntrinsics, BusyPlayerLeavesCombatOnlyWhenSetAliveAndFighting) {
    struct Case {
        const char* name;
        std::uint16_t argument;
        bool dead;
        bool still_in_combat;
    };
    const Case cases[] = {
        {"setting busy ends the fight", 1, false, false},
        {"clearing busy leaves it", 0, false, true},
        {"a dead player is left alone", 1, true, true},
    };
    for (const Case& c : cases) {
        IntrinsicWorld w;
        w.add_npc(1, 1);
        w.world.npcs[1][npc_field::state] |= npc_state::in_combat;
        if (c.dead) w.world.npcs[1][npc_field::flags] |= npc_flag::dead;
        // player_busy starts at the opposite of the argument, so a call that failed to store it
        // would show.
        w.world.player_busy = 1 - c.argument;
        // Setting busy takes NPC 1 out of combat only when it is not dead; clearing busy leaves
        // combat as it was.
        w.call_words(12, {c.argument});
        EXPECT_EQ(w.world.player_busy, c.argument) << c.name;
        EXPECT_EQ(w.world.npc_in_combat(1), c.still_in_combat) << c.name;
    }
}

TEST(WorldIntrinsics, NumbersAsText) {
    struct Case {
        std::uint16_t number, value;
        const char* text;
    };
    // The value is read as signed 16 bits, so 0xFFFF gives "-1" and 0x8000 gives "-32768". The
    // result is an id of a heap string.
    const Case cases[] = {{255, 0xFFFF, "-1"}, {255, 0, "0"}, {275, 0x7FFF, "32767"}, {290, 0x8000, "-32768"}};
    for (const Case& c : cases) {
        IntrinsicWorld w;
        const std::string* text = w.machine.heap.find_string(static_cast<std::uint16_t>(w.call_words(c.number, {c.value})));
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(*text, c.text);
    }
}

TEST(WorldIntrinsics, KernelQueriesAndKills) {
    IntrinsicWorld w;
    Kernel& k = w.kernel;
    const std::uint16_t a = k.add_process(std::make_unique<ItemProcess>(5, 7));
    const std::uint16_t b = k.add_process(std::make_unique<ItemProcess>(6, 7));
    const std::uint16_t spared = k.add_process(std::make_unique<ItemProcess>(5, 7, true));
    const std::uint16_t loose = k.add_process(std::make_unique<ItemProcess>(0, 7));
    // With item 5 and type 7, a and spared match, giving 2; the process with item 6 is not
    // counted.
    EXPECT_EQ(w.call_words(239, {5, 7}), 2u);
    EXPECT_EQ(w.call_words(239, {0, 7}), 1u) << "item 0 counts only processes without an item";
    EXPECT_EQ(w.call_words(239, {6, 12}), 1u);
    // Intrinsic 180 returns the kernel's current tick.
    EXPECT_EQ(w.call_words(180), k.tick());

    const std::uint16_t modal = k.add_process(std::make_unique<ItemProcess>(5, 7));
    // This process is raised to the modal level, so the kill below leaves it running.
    k.raise_modal_level(*k.get_process(modal));
    // With item 0 the kill takes processes of type 7 on any item, unlike the count above where
    // item 0 matches only processes without an item. It spares the modal process and the one
    // marked to run under modal.
    EXPECT_EQ(w.call_words(110, {0, 7}), 0u);
    for (const std::uint16_t pid : {a, b, loose}) EXPECT_TRUE(k.get_process(pid)->terminated) << pid;
    for (const std::uint16_t pid : {spared, modal}) EXPECT_FALSE(k.get_process(pid)->terminated) << pid;
}

TEST(WorldIntrinsics, MapChange) {
    IntrinsicWorld w;
    const FlexArchive maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT");
    w.world.map_archive = &maps;
    // Map 1 is loaded first so its item count can be compared after the first call.
    w.world.change_map(100, 100, 0, 1);
    const std::size_t map_one_items = w.world.items.size();
    w.call_words(66, {2000, 3000, 16, 0});
    EXPECT_EQ(w.world.map, 1) << "map 0 moves only the camera";
    EXPECT_EQ(w.world.items.size(), map_one_items);
    EXPECT_EQ(std::tuple(w.world.camera_x, w.world.camera_y, w.world.camera_z), std::tuple(2000u, 3000u, 16u));
    // 0x0102 has low byte 2, so map 2 is loaded and the high byte is ignored.
    w.call_words(66, {500, 600, 0, 0x0102});
    EXPECT_EQ(w.world.map, 2) << "the map is the low byte";
    EXPECT_EQ(std::tuple(w.world.camera_x, w.world.camera_y), std::tuple(500u, 600u));
}

// --- Palette ---

Palette filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Palette p;
    fill_palette(p, r, g, b);
    return p;
}

struct PaletteWorld : IntrinsicWorld {
    PaletteWorld() {
        // A palette as the palette files give it: 6-bit components made 8-bit.
        Palette six_bit;
        // Taking i % 64 keeps every component within the 6-bit range 0..63 before widening.
        for (std::size_t i = 0; i < six_bit.size(); ++i) six_bit[i] = static_cast<std::uint8_t>(i % 64);
        widen_palette(six_bit, world.base_palette);
        // The shown palette starts equal to the base, so a restore has something to compare
        // against.
        world.palette = world.base_palette;
    }
    void run_seconds(int seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            // Each frame advances the clock one tick's worth plus one, so integer division cannot
            // leave a frame short of a full tick; 60 frames make one second.
            kernel.advance_clock(1'000'000 / Kernel::ticks_per_second + 1);
            kernel.run_frame();
        }
    }
    bool ended(std::uint32_t pid) const {
        const Process* p = kernel.get_process(static_cast<std::uint16_t>(pid));
        // A pid the kernel no longer holds counts as ended, the same as a process marked
        // terminated.
        return !p || p->terminated;
    }
};

TEST(WorldIntrinsics, InstantPalettes) {
    struct Case {
        std::uint16_t number;
        std::function<Palette(const World&)> expected;
        std::uint8_t override_after;
    };
    const Case cases[] = {
        {144, [](const World&) { return filled(0, 0, 0); }, 1},
        {218, [](const World&) { return filled(63, 63, 63); }, 1},
        {152, [](const World& w) { Palette p; grey_palette(p, w.base_palette); return p; }, 1},
        {155, [](const World& w) { return w.base_palette; }, 0},
    };
    for (const Case& c : cases) {
        PaletteWorld w;
        // The palette starts filled with (10, 20, 30) and the override starts opposite its
        // expected end value, so both changes are visible.
        w.world.palette = filled(10, 20, 30);
        w.world.palette_override = 1 - c.override_after;
        EXPECT_EQ(w.call_words(c.number), 0u);
        EXPECT_EQ(w.world.palette, c.expected(w.world)) << c.number;
        EXPECT_EQ(w.world.palette_override, c.override_after) << c.number;
    }
}

TEST(WorldIntrinsics, FadeToBlackKeepsTheOverrideUntilRestored) {
    PaletteWorld w;
    // Intrinsic 120 returns the pid of its fade process. The override is set as soon as the call
    // returns, before any frame runs.
    const std::uint32_t pid = w.call_words(120);
    EXPECT_EQ(w.world.palette_override, 1);
    EXPECT_FALSE(w.ended(pid));
    w.run_seconds(3);
    EXPECT_TRUE(w.ended(pid));
    EXPECT_EQ(w.world.palette, filled(0, 0, 0));
    EXPECT_EQ(w.world.palette_override, 1);
    // Only the restore, and not the end of the fade, puts the base palette back and clears the
    // override.
    w.call_words(155);
    EXPECT_EQ(w.world.palette, w.world.base_palette);
    EXPECT_EQ(w.world.palette_override, 0);
}

TEST(WorldIntrinsics, FadeWithoutFrequencyEndsAtOnce) {
    PaletteWorld w;
    // This fade gets no frequency, so its process ends during the call and the palette is black at
    // once; the pid is still non-zero.
    const std::uint32_t pid = w.call_words(158);
    EXPECT_NE(pid, 0u);
    EXPECT_TRUE(w.ended(pid));
    EXPECT_EQ(w.world.palette, filled(0, 0, 0));
    EXPECT_EQ(w.world.palette_override, 1);
}

TEST(WorldIntrinsics, RestoringFadesClearTheOverrideAtTheirEnd) {
    struct Case {
        const char* name;
        std::uint16_t number;
        std::initializer_list<std::uint16_t> words;
        std::function<Palette(const World&)> target;
    };
    const Case cases[] = {
        {"to black", 159, {30, 0}, [](const World&) { return filled(0, 0, 0); }},
        {"to normal", 157, {30, 0}, [](const World& w) { return w.base_palette; }},
        {"to a colour", 160, {63, 0, 32, 30, 0}, [](const World&) { return filled(63, 0, 32); }},
    };
    for (const Case& c : cases) {
        PaletteWorld w;
        // The fade to normal starts from black so a change toward the base palette is visible.
        if (c.number == 157) w.world.palette = filled(0, 0, 0);
        w.world.palette_override = 1;
        const std::uint32_t pid = w.call_words(c.number, c.words);
        EXPECT_FALSE(w.ended(pid)) << c.name;
        w.run_seconds(5);
        EXPECT_TRUE(w.ended(pid)) << c.name;
        EXPECT_EQ(w.world.palette, c.target(w.world)) << c.name;
        // Unlike the plain fade to black, these clear the override when they finish.
        EXPECT_EQ(w.world.palette_override, 0) << c.name;
    }
}

TEST(WorldIntrinsics, StepLimitedFadeStopsShort) {
    PaletteWorld w;
    w.world.palette = filled(63, 63, 63);
    // The second word 4 limits the number of steps, so two seconds leave the palette between white
    // and black.
    w.call_words(159, {60, 4});
    w.run_seconds(2);
    EXPECT_NE(w.world.palette, filled(0, 0, 0));
    EXPECT_NE(w.world.palette, filled(63, 63, 63));
}

TEST(WorldIntrinsics, FadeBackAndWaitReturnsTheWaitingProcess) {
    for (const std::uint16_t number : {123, 156}) {
        PaletteWorld w;
        w.world.palette = filled(0, 0, 0);
        w.world.palette_override = 1;
        const std::uint32_t pid = w.call_words(number, {30});
        // Both intrinsics return the pid of a FadeWaitProcess rather than the fade's own process;
        // that pid ends once the fade back to the base palette is done.
        ASSERT_NE(dynamic_cast<FadeWaitProcess*>(w.kernel.get_process(static_cast<std::uint16_t>(pid))), nullptr) << number;
        w.run_seconds(5);
        EXPECT_TRUE(w.ended(pid)) << number;
        EXPECT_EQ(w.world.palette, w.world.base_palette) << number;
        EXPECT_EQ(w.world.palette_override, 0) << number;
    }
}

}  // namespace
}  // namespace halvrost
