/*
 * Tests item_class, which picks the usecode class whose functions handle an item's events, and the
 * intrinsics that raise an event with one widened argument. It also tests the container walk of
 * intrinsic 103 and the WorldHooks set that register_item_intrinsics installs on the world.
 * EventWorld puts one item of a recorder class in the world, so a test can read back from script
 * globals which event ran and with which 4 argument bytes. Hooks are exercised while the machine
 * lives and after it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "item_world.h"
#include "sample-data/world_usecode_data.h"
#include "usecode/item_events.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ItemWorld;
namespace shape = testing::item_shape;
namespace uc = sample::uc;
namespace world_class = sample::world_class;

// The id of the item whose events are recorded.
constexpr std::uint16_t item_id = 300;

// Class shape::plain: functions 10, 11, 17 and 19 store their 4 argument bytes in globals 0-3
// and the event number in globals 4-5; function 20 yields and then ends.
Bytes event_recorder_class() {
    UsecodeAssembler a;
    // Every recorded function writes its own number to globals 4-5, so that word tells which
    // function ran.
    for (const std::uint16_t event : {10, 11, 17, 19}) {
        a.function(event)
            .emit(uc::push_dword_local, {10})  // the arguments follow the this slot
            .emit(uc::pop_global, {0, 2})
            .emit(uc::pop_global, {2, 2})
            .emit(uc::push_word, {event})
            .emit(uc::pop_global, {4, 2})
            .emit(uc::ret);
    }
    // Function 20 yields before returning, so its process is still alive when a test looks it up
    // or kills it.
    a.function(20).emit(uc::yield).emit(uc::ret);
    return a.build_class();
}

std::vector<sample::UsecodeClassEntry> recorder_classes() {
    // Every other shape has a default entry; only shape::plain gets the recorder.
    std::vector<sample::UsecodeClassEntry> classes(shape::plain + 1);
    classes[shape::plain] = {"RECORDER", event_recorder_class()};
    return classes;
}

struct EventWorld : ItemWorld {
    EventWorld() : ItemWorld(recorder_classes()) {
        add(item_id, shape::plain);
        // A marker: none of the recorder's event numbers (10, 11, 17, 19) has 0xEE as its low
        // byte, so an unchanged byte means no event ran.
        machine.globals[4] = 0xEE;
    }
    Bytes recorded_args() const { return Bytes(machine.globals.begin(), machine.globals.begin() + 4); }
    // Reads globals 4 and 5 as a little-endian word.
    std::uint16_t recorded_event() const { return static_cast<std::uint16_t>(machine.globals[4] | machine.globals[5] << 8); }
};

// Item 5 of a plain shape gets class 2053, the index DeadNpcGetsNoEvent19 gives the class "NPC5".
// With from_glob it gets the shape's class instead. Family-4 shapes derive the class from quality,
// e.g. 0x1234 gives 0x934 and 0x1201 gives 0x901. A shape with no type flags gives its own number.
TEST(ItemEvents, ItemClass) {
    ItemWorld w;
    struct Case {
        const char* name;
        std::uint16_t id, shape, quality, flags, expected;
    };
    const Case cases[] = {
        {"NPC", 5, shape::plain, 0, 0, 2053},
        {"NPC with flag 0x2", 5, shape::plain, 0, item_flag::from_glob, shape::plain},
        {"family 4", 400, shape::egg, 0x1234, 0, 0x934},
        {"NPC of a family-4 shape with flag 0x2", 7, shape::egg, 0x1201, item_flag::from_glob, 0x901},
        {"other shape", 401, shape::box, 0x1234, 0, shape::box},
        {"shape without type flags", 402, 900, 0x1234, 0, 900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item_class(w.world, w.add(c.id, c.shape, c.quality, c.flags)), c.expected) << c.name;
}

// Intrinsics 6, 177 and 178 sign-extend their word to 4 bytes: 0xFFFF becomes FF FF FF FF, and
// 0x8000 becomes 00 80 FF FF. Intrinsic 232 zero-extends, so 0xFFFF becomes FF FF 00 00. A missing
// word gives four zero bytes. The events raised are 10 for 6 and 182, 17 for 232, 11 for 177 and
// 19 for 178.
TEST(ItemEvents, EventIntrinsicsWidenTheirArgument) {
    struct Case {
        std::uint16_t number;
        std::initializer_list<std::uint16_t> args;
        Bytes expected;
        std::uint16_t event;
    };
    const Case cases[] = {
        {6, {0xFFFF}, {0xFF, 0xFF, 0xFF, 0xFF}, 10}, {182, {0x1234}, {0x34, 0x12, 0, 0}, 10},
        {6, {}, {0, 0, 0, 0}, 10},                   {232, {0xFFFF}, {0xFF, 0xFF, 0, 0}, 17},
        {232, {}, {0, 0, 0, 0}, 17},                 {177, {0x8000}, {0, 0x80, 0xFF, 0xFF}, 11},
        {178, {0xFFFE}, {0xFE, 0xFF, 0xFF, 0xFF}, 19},
    };
    for (const Case& c : cases) {
        EventWorld w;
        EXPECT_EQ(w.call(c.number, item_id, c.args), 0u) << c.number;  // the script ended at once
        EXPECT_EQ(w.recorded_args(), c.expected) << c.number;
        EXPECT_EQ(w.recorded_event(), c.event) << c.number;
    }
}

TEST(ItemEvents, DeadNpcGetsNoEvent19) {
    // The table needs 2054 entries so that index 2053, the class of NPC 5, exists.
    std::vector<sample::UsecodeClassEntry> classes(2054);
    classes[2053] = {"NPC5", event_recorder_class()};
    ItemWorld w(classes);
    w.add(5, shape::plain);
    w.machine.globals[4] = 0xEE;
    // With the dead flag set, 178 raises nothing and the marker stays. Once the flag is cleared,
    // event 19 is recorded.
    w.world.npcs[5][npc_field::flags] |= npc_flag::dead;
    EXPECT_EQ(w.call(178, 5, {1}), 0u);
    EXPECT_EQ(w.machine.globals[4], 0xEE);
    w.world.npcs[5][npc_field::flags] = 0;
    w.call(178, 5, {1});
    EXPECT_EQ(w.machine.globals[4], 19);
}

// Intrinsic 103 follows parents upward and gives 1 only once the chain reaches an NPC; a box on
// the floor, or one inside another box on the floor, gives 0.
TEST(ItemEvents, InsideAnNpc) {
    ItemWorld w;
    w.add(3, shape::plain);
    w.add(500, shape::box);
    w.add(501, shape::plain);
    w.add(502, shape::box);
    w.contain(501, 500);
    EXPECT_EQ(w.call(103, 500), 0u);  // on the floor
    EXPECT_EQ(w.call(103, 501), 0u);  // in a box on the floor
    w.contain(500, 3);
    EXPECT_EQ(w.call(103, 501), 1u);  // in a box in NPC 3
    // A cycle of containers, as a corrupt saved game can hold, ends the walk with 0.
    w.add(600, shape::box);
    w.add(601, shape::box);
    w.contain(600, 601);
    w.contain(601, 600);
    EXPECT_EQ(w.call(103, 600), 0u);
}

// Registering replaces every hook: message and rumble, set beforehand, end up empty while the item
// hooks are filled. The machine's loop_filter accepts an id only when that item exists.
TEST(ScriptHooks, RegistrationReplacesTheWholeHookSet) {
    ItemWorld w;
    w.world.hooks.message = [](const std::string&) {};
    w.world.hooks.rumble = [](std::int32_t) {};
    register_item_intrinsics(w.machine, w.world);
    const WorldHooks& h = w.world.hooks;
    EXPECT_TRUE(h.script_event && h.kill_item_processes && h.script_event_args && h.item_has_event && h.class_event);
    EXPECT_FALSE(h.message || h.rumble || h.fire_frame || h.drop_item || h.damage_scale);
    EXPECT_TRUE(w.machine.search_hook && w.machine.loop_filter);
    w.add(item_id, shape::plain);
    EXPECT_TRUE(w.machine.loop_filter(item_id));
    EXPECT_FALSE(w.machine.loop_filter(item_id + 1));
}

TEST(ScriptHooks, UseEventRunsTheShapeClass) {
    // The use event raised through hook 0 runs function 1 of the item's shape class, which adds
    // 1 to the item's frame through intrinsics 1 and 2.
    ItemWorld w(sample::sample_world_usecode_archive());
    std::uint16_t id = item_id;
    for (const std::uint16_t shape : {world_class::usable_shape, world_class::switch_shape,
                                      world_class::inventory_shape, world_class::keycard_shape}) {
        w.add(++id, shape).frame = 3;
        // raise forwards to the hook; 0 here is the result the use event returns.
        EXPECT_EQ(raise(w.world.hooks.script_event, id, std::uint16_t{1}), 0u) << shape;
        EXPECT_EQ(w.world.find_item(id)->frame, 4) << shape;
    }
    EXPECT_TRUE(w.machine.faults.empty());
    // A use event for a missing item returns 0 and records no fault.
    EXPECT_EQ(raise(w.world.hooks.script_event, std::uint16_t{4000}, std::uint16_t{1}), 0u);
    // A family-4 item of quality 1 runs the trigger-egg class; NPC 5 its own class.
    w.add(401, shape::egg, 0x0201);
    w.add(5, shape::plain);
    raise(w.world.hooks.script_event, std::uint16_t{401}, std::uint16_t{1});
    raise(w.world.hooks.script_event, std::uint16_t{5}, std::uint16_t{1});
    EXPECT_EQ(w.world.find_item(401)->frame, 1);
    EXPECT_EQ(w.world.find_item(5)->frame, 1);
}

// script_event_args hands the given bytes to the event unchanged, and ignores a missing item.
// Event 20 yields, so script_event returns a nonzero pid that kill_item_processes then ends.
TEST(ScriptHooks, EventsWithArgumentsAndKillingScripts) {
    EventWorld w;
    const Bytes args{1, 2, 3, 4};
    w.world.hooks.script_event_args(item_id, 17, args);
    EXPECT_EQ(w.recorded_args(), args);
    w.world.hooks.script_event_args(4000, 17, args);  // no item: nothing
    const std::uint16_t pid = w.world.hooks.script_event(item_id, 20);
    ASSERT_NE(pid, 0);
    w.world.hooks.kill_item_processes(item_id);
    EXPECT_TRUE(w.kernel.get_process(pid) == nullptr || w.kernel.get_process(pid)->terminated);
}

// True only when the item's class has a function for the event: 10 yes; 1 and 200 no. An item
// without a class, or a missing item, gives false.
TEST(ScriptHooks, ItemHasEvent) {
    EventWorld w;
    w.add(401, shape::box);  // no class
    EXPECT_TRUE(w.world.hooks.item_has_event(item_id, 10));
    EXPECT_FALSE(w.world.hooks.item_has_event(item_id, 1));
    EXPECT_FALSE(w.world.hooks.item_has_event(item_id, 200));
    EXPECT_FALSE(w.world.hooks.item_has_event(401, 10));
    EXPECT_FALSE(w.world.hooks.item_has_event(4000, 10));
}

// Class names match exactly and case-sensitively, and an unnamed class answers to a generated name
// such as class_0012. The result is whether the class has the event's function and ran it. An
// empty unnamed class is skipped.
TEST(ScriptHooks, ClassEventFindsClassesByName) {
    ItemWorld w(sample::sample_world_usecode_archive());
    w.add(item_id, shape::plain);
    struct Case {
        const char* name;
        std::uint16_t event;
        bool ran;
    };
    const Case cases[] = {
        {"NPCDEATH", 1, true},   {"npcdeath", 1, false}, {"NPCDEAT", 1, false}, {"class_0012", 1, true},
        {"class_0013", 2, false}, {"NOEVENT", 2, true},   {"NOEVENT", 1, false}, {"TRIGGER", 1, true},
        {"class_0005", 1, false},  // unnamed but empty: skipped
    };
    std::uint16_t frame = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(w.world.hooks.class_event(c.name, c.event, item_id, {}), c.ran) << c.name;
        if (c.ran && c.event == 1) ++frame;
    }
    // Every class that ran function 1 stepped the item's frame.
    EXPECT_EQ(w.world.find_item(item_id)->frame, frame);
}

// The hooks stay installed after the machine is destroyed. Each then gives a neutral result (0 or
// false) and runs no script, so the frame stays 0.
TEST(ScriptHooks, HooksOutlivingTheMachineDoNothing) {
    Kernel kernel;
    const UsecodeClasses classes(FlexArchive(sample::sample_world_usecode_archive(), "EUSECODE.FLX"));
    World world(testing::item_shape_table());
    auto machine = std::make_unique<UCMachine>(kernel, classes);
    register_item_intrinsics(*machine, world);
    Item item;
    item.id = item_id;
    item.shape = world_class::usable_shape;
    world.insert_item(std::move(item));
    machine.reset();
    const WorldHooks& h = world.hooks;
    EXPECT_EQ(h.script_event(item_id, 1), 0);
    h.script_event_args(item_id, 1, {});
    h.kill_item_processes(item_id);
    EXPECT_FALSE(h.item_has_event(item_id, 1));
    EXPECT_FALSE(h.class_event("NPCDEATH", 1, item_id, {}));
    EXPECT_EQ(world.find_item(item_id)->frame, 0);
}

// Events 14 and 15 remove a pending death for id 77 even though no item 77 exists, while events 13
// and 16 leave it. The entry is restored before each event.
TEST(ItemEvents, DeathEventsTakeThePendingDeathFirstEvenForAMissingItem) {
    ItemWorld w;
    struct Case {
        std::uint16_t event;
        bool taken;
    } cases[] = {{13, false}, {14, true}, {15, true}, {16, false}};
    for (const Case& c : cases) {
        w.world.pending_deaths[77] = 23;
        raise(w.world.hooks.script_event, std::uint16_t{77}, c.event);
        EXPECT_EQ(w.world.pending_deaths.contains(77), !c.taken) << c.event;
    }
}

}  // namespace
}  // namespace halvrost
