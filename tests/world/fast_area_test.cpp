/*
 * Checks World's fast area, the band of map cells around the camera. It covers which items get
 * enter-view or leave-view handling as the camera moves between cells, how camera positions past
 * the map edges become cells, and how transient items that leave are destroyed. It also checks
 * each step that item_entered_view and item_left_view take for each kind of item, and what
 * clear_transients removes. The logged lines come from the hooks, each as a hook name followed by
 * an item id.
 */
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using FastAreaTest = WorldTest;

// Builds the logged form "name id", for example "event 15 7".
std::string line(const char* what, std::uint16_t id) { return std::string(what) + " " + std::to_string(id); }

// FastArea holds ranges of cell x+y and x−y: at camera cell (11, 10) these are 16..26 and −2..4,
// so at (10, 10) they are 15..25 and −3..3. Cell (7, 8) has sum 15 and drops out when the lower
// bound rises to 16. Cell (9, 12) has diff −3 and drops out likewise. Cells (13, 13) and (12, 8)
// come in with sum 26 and diff 4.
TEST_F(FastAreaTest, OneCellMoveHandlesExactlyTheCellsThatChanged) {
    log_hooks();
    const std::uint16_t a = place_new(shape::actor, cell_pos(7), cell_pos(8));    // leaves (sum 15)
    const std::uint16_t b = place_new(shape::actor, cell_pos(10), cell_pos(10));  // stays
    const std::uint16_t c = place_new(shape::actor, cell_pos(13), cell_pos(13));  // enters (sum 26)
    const std::uint16_t d = place_new(shape::actor, cell_pos(9), cell_pos(12));   // leaves (diff -3)
    const std::uint16_t e = place_new(shape::actor, cell_pos(12), cell_pos(8));   // enters (diff 4)
    place_new(shape::actor, cell_pos(20), cell_pos(20));                          // never in the area
    ASSERT_TRUE(log.empty());

    world.update_fast_area(cell_pos(10), cell_pos(10));
    // Only the three items inside the area get event 15, in the order they were placed.
    EXPECT_EQ(log, (std::vector<std::string>{line("event 15", a), line("event 15", b), line("event 15", d)}));
    EXPECT_EQ(world.active_list().count(), 3u);

    log.clear();
    // The offset stays within the camera's cell, so no cell changes and nothing is handled.
    world.update_fast_area(cell_pos(10) + 200, cell_pos(10) - 200);  // same cell: nothing
    EXPECT_TRUE(log.empty());

    world.update_fast_area(cell_pos(11), cell_pos(10));
    // Drops for all leaving items come first. Each leaving item then gets kill and event 16, and
    // only after that do the entering items get event 15.
    EXPECT_EQ(log, (std::vector<std::string>{line("drop", a), line("drop", d), line("kill", a), line("event 16", a),
                                             line("kill", d), line("event 16", d), line("event 15", c),
                                             line("event 15", e)}));
    EXPECT_FALSE(world.find_item(a)->has(item_flag::in_view));
    EXPECT_TRUE(world.find_item(b)->has(item_flag::in_view));
    EXPECT_TRUE(world.find_item(e)->has(item_flag::in_view));
    // Two items left and two came in, so the count stays at 3.
    EXPECT_EQ(world.active_list().count(), 3u);
    EXPECT_EQ(world.fast_area, (FastArea{16, 26, -2, 4}));
}

// The camera's 16 bits hold a place past either edge of the map, not wrapped round it.
TEST_F(FastAreaTest, CameraCellIsWhereTheCameraIsPastTheEdges) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        FastArea area;
    };
    // Cells 70 and 64 give sum 134 and diff 6, so 129..139 and 3..9. The x value 0x10000 − 300
    // read in 16 bits is −300, which lies in cell −1. With cell 10 in y, that gives sum 9 and diff
    // −11, so 4..14 and −14..−8.
    const Case cases[] = {
        {"past the high edges: cells 70 and 64, not 6 and 0", cell_pos(70), cell_pos(64), {129, 139, 3, 9}},
        {"past the low edge in 16 bits: cell -1, not 127", 0x10000 - 300, cell_pos(10), {4, 14, -14, -8}},
    };
    for (const Case& c : cases) {
        world.update_fast_area(c.x, c.y);
        EXPECT_EQ(world.fast_area, c.area) << c.name;
    }
}

TEST_F(FastAreaTest, TransientItemLeavingIsDestroyedAndItsIdFreed) {
    log_hooks();
    world.update_fast_area(cell_pos(10), cell_pos(10));
    const std::uint16_t with_events = place_new(shape::actor, cell_pos(7), cell_pos(8));
    const std::uint16_t quiet = place_new(shape::scenery, cell_pos(7), cell_pos(8));
    const std::uint16_t kept = place_new(shape::scenery, cell_pos(7), cell_pos(8));
    // Only two of the three scenery and actor items are made transient; kept stays on the map.
    world.find_item(with_events)->flags |= item_flag::transient;
    world.find_item(quiet)->flags |= item_flag::transient;
    log.clear();
    world.update_fast_area(cell_pos(11), cell_pos(10));
    EXPECT_EQ(world.find_item(with_events), nullptr);
    EXPECT_EQ(world.find_item(quiet), nullptr);
    ASSERT_NE(world.find_item(kept), nullptr);
    EXPECT_FALSE(world.find_item(kept)->has(item_flag::in_view));
    // Both destroyed ids go on the free list, quiet first and with_events second.
    EXPECT_EQ(world.ids().free_item_ids().front(), quiet);
    EXPECT_EQ(world.ids().free_item_ids()[1], with_events);
    // Leave-view handling runs before the destruction for the item with view events only.
    EXPECT_EQ(log, (std::vector<std::string>{line("drop", with_events), line("drop", quiet), line("drop", kept),
                                             line("kill", with_events), line("event 16", with_events),
                                             line("kill", with_events), line("kill", quiet), line("kill", kept)}));
}

// Only plain gets event 15. The transient item, the NPC already flagged in view, and the item at
// removed_z are all passed over.
TEST_F(FastAreaTest, EnteringSkipsTransientsNpcsAlreadyInViewAndRemovedCopies) {
    log_hooks();
    const std::uint16_t transient = place_new(shape::actor, cell_pos(13), cell_pos(13));
    world.find_item(transient)->flags |= item_flag::transient;
    const std::uint16_t npc_in_view = place_npc(shape::actor, cell_pos(13), cell_pos(13));
    world.find_item(npc_in_view)->flags |= item_flag::in_view;
    const std::uint16_t removed = place_new(shape::actor, cell_pos(13), cell_pos(13));
    world.find_item(removed)->z = removed_z;
    const std::uint16_t plain = place_new(shape::actor, cell_pos(13), cell_pos(13));
    world.update_fast_area(cell_pos(13), cell_pos(13));
    EXPECT_EQ(log, (std::vector<std::string>{line("event 15", plain)}));
}

TEST_F(FastAreaTest, RuntimeItemsAboveAWrappedNextIdStillLeave) {
    log_hooks();
    world.update_fast_area(cell_pos(10), cell_pos(10));
    Item runtime;
    runtime.id = 60000;
    runtime.shape = shape::actor;
    runtime.x = cell_pos(7);
    runtime.y = cell_pos(8);
    runtime.flags = item_flag::in_view | item_flag::transient;
    world.insert_item(runtime);
    Item last;
    last.id = 65535;
    world.insert_item(last);
    // Inserting id 65535 wraps next_id to 0, which puts id 60000 above it.
    ASSERT_EQ(world.ids().next_id(), 0);
    world.update_fast_area(cell_pos(11), cell_pos(10));
    // The leave pass still reaches ids above next_id and destroys this transient item.
    EXPECT_EQ(world.find_item(60000), nullptr);
}

TEST_F(FastAreaTest, EnterViewFollowsItsStepsForEachKindOfItem) {
    log_hooks();
    struct Case {
        const char* name;
        std::uint16_t shape;
        bool npc;
        bool dead;
        std::uint16_t frame;
        std::vector<const char*> want;  // hook names, each with the item's id
    };
    const Case cases[] = {
        {"plain scenery", shape::scenery, false, false, 0, {}},
        {"view events", shape::container, false, false, 0, {"event 15"}},
        {"monster egg", shape::monster_egg, false, false, 0, {"hatch"}},
        {"trigger egg", shape::trigger_egg, false, false, 0, {"hatcher"}},
        {"teleport egg, frame 0", shape::teleport_egg, false, false, 0, {"hatcher"}},
        {"teleport egg, frame 1", shape::teleport_egg, false, false, 1, {}},
        {"NPC", shape::scenery, true, false, 0, {"activity", "event 15"}},
        {"dead NPC", shape::actor, true, true, 0, {}},
        {"dead NPC of shape 1398", 1398, true, true, 0, {"activity", "event 15"}},
        {"dead NPC of shape 1436", 1436, true, true, 0, {"activity", "event 15"}},
        {"NPC monster egg", shape::monster_egg, true, false, 0, {"hatch"}},
    };
    for (const Case& c : cases) {
        // NPCs come from create_npc and other items from create_item. The frame is then set on the
        // item itself.
        const std::uint16_t id = c.npc ? world.create_npc(c.shape, c.frame) : world.create_item(c.shape, 0);
        Item& item = *world.find_item(id);
        item.frame = c.frame;
        // Assigning the flags, rather than OR-ing them in, leaves dead as the only NPC flag.
        if (c.dead) world.npc_record(id)[npc_field::flags] = npc_flag::dead;
        log.clear();
        world.item_entered_view(item);
        std::vector<std::string> want;
        for (const char* hook : c.want) want.push_back(line(hook, id));
        EXPECT_EQ(log, want) << c.name;
        // Every kind is marked in view, even those that run no hook.
        EXPECT_TRUE(world.find_item(id)->has(item_flag::in_view)) << c.name;
    }
}

TEST_F(FastAreaTest, EnterViewReturnsTheScriptPidAndFillsTheActiveList) {
    // Set directly on world.hooks, so only script_event is active, and it returns pid 77 for event
    // 15 alone.
    world.hooks.script_event = [](std::uint16_t, std::uint16_t event) -> std::uint16_t { return event == 15 ? 77 : 0; };
    const std::uint16_t id = world.create_item(shape::actor, 0);
    EXPECT_EQ(world.item_entered_view(*world.find_item(id)), 77);
    EXPECT_EQ(world.active_list().slots()[0], id);
    const std::uint16_t kept_off = world.create_item(shape::weapon, 0);
    // not_active keeps the item out of the active list, and no pid comes back.
    world.find_item(kept_off)->flags |= item_flag::not_active;
    EXPECT_EQ(world.item_entered_view(*world.find_item(kept_off)), 0);
    EXPECT_EQ(world.active_list().count(), 1u);
    // Without the hatch hook a monster egg goes on to the later steps.
    const std::uint16_t egg = world.create_item(shape::monster_egg, 0);
    EXPECT_EQ(world.item_entered_view(*world.find_item(egg)), 0);
    const std::uint16_t effect = world.create_effect_item(shape::actor, 0);
    EXPECT_EQ(world.item_entered_view(*world.find_item(effect)), 0);
    // Neither the monster egg nor the effect item adds a slot, so the count stays at 1.
    EXPECT_EQ(world.active_list().count(), 1u);
}

// A minimal Audio that records only which item ids had their sounds stopped.
class RecordingSounds : public Audio, public SoundSources {
public:
    SoundSources& sound_sources() override { return *this; }
    void stop_item(std::uint16_t item) override { stopped.push_back(item); }
    void update_volumes(const World&) override {}
    std::vector<std::uint16_t> stopped;
};

TEST_F(FastAreaTest, LeaveViewStopsSoundsAndSkipsDeadNpcs) {
    log_hooks();
    RecordingSounds sounds;
    const std::uint16_t noisy = world.create_item(shape::inventory, 0);
    const std::uint16_t dead = world.create_npc(shape::inventory, 0);
    world.npc_record(dead)[npc_field::flags] = npc_flag::dead;
    log.clear();
    // With world.audio unset, sound stopping is skipped, but the kill is still logged.
    world.item_left_view(*world.find_item(noisy));  // no audio: skipped
    world.audio = &sounds;
    world.item_left_view(*world.find_item(noisy));
    world.item_left_view(*world.find_item(dead));
    EXPECT_EQ(sounds.stopped, (std::vector<std::uint16_t>{noisy}));
    // The dead NPC's sounds are not stopped, yet its kill is still logged.
    EXPECT_EQ(log, (std::vector<std::string>{line("kill", noisy), line("kill", noisy), line("kill", dead)}));
}

// Only items with both from_glob and transient set, lying loose on the map, are destroyed. An item
// in a container, a held item and one that is only transient all survive. The call also resets the
// fast area and the active list, and sets first_placement to 1.
TEST_F(FastAreaTest, ClearTransientsDestroysLooseGlobItemsInIdOrder) {
    world.update_fast_area(cell_pos(10), cell_pos(10));
    const std::uint16_t box = place_new(shape::container, cell_pos(10), cell_pos(10));
    std::vector<std::uint16_t> loose;
    for (int i = 0; i < 3; ++i) loose.push_back(place_new(shape::weapon, cell_pos(10), cell_pos(10)));
    const std::uint16_t inside = put_new(shape::scenery, box);
    const std::uint16_t held = world.create_item(shape::scenery, 0);
    const std::uint16_t only_transient = place_new(shape::scenery, cell_pos(10), cell_pos(10));
    for (std::uint16_t id : {loose[0], loose[1], loose[2], inside, held})
        world.find_item(id)->flags |= item_flag::from_glob | item_flag::transient;
    world.find_item(only_transient)->flags |= item_flag::transient;

    world.clear_transients();
    for (std::uint16_t id : loose) EXPECT_EQ(world.find_item(id), nullptr);
    EXPECT_EQ(std::vector<std::uint16_t>(world.ids().free_item_ids().begin(), world.ids().free_item_ids().begin() + 3),
              (std::vector<std::uint16_t>{loose[2], loose[1], loose[0]}));
    for (std::uint16_t id : {box, inside, held, only_transient}) {
        ASSERT_NE(world.find_item(id), nullptr) << id;
        EXPECT_FALSE(world.find_item(id)->has(item_flag::in_view)) << id;
    }
    EXPECT_EQ(world.fast_area, FastArea{});
    EXPECT_EQ(world.active_list().count(), 0u);
    EXPECT_EQ(world.first_placement, 1);
}

}  // namespace
}  // namespace halvrost::testing
