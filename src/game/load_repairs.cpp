#include "game/load_repairs.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "gamedata/anim_dat.h"
#include "usecode/usecode_classes.h"
#include "world/kernel/kernel.h"
#include "world/physics/gravity.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shapes whose stale bit 0x0004 a load clears.
constexpr std::array<std::uint16_t, 12> stale_flag_shapes{264, 275, 441, 442, 461, 607, 608, 752, 883, 921, 929, 1224};

// Half-opened doors: both become the open door shape, in the frame of their direction.
constexpr std::uint16_t door_ns = 1275, door_ew = 1298, open_door = 937;

// Shapes whose mid-script bit a load simply clears.
constexpr std::array<std::uint16_t, 57> plain_shapes{
    5,   51,  70,  108, 123, 149, 153, 156, 169, 194, 203, 208, 256,  263,  393,  403,  427,  455, 493,
    494, 533, 649, 655, 725, 726, 730, 731, 778, 779, 782, 786, 872,  875,  915,  916,  941,  953, 954,
    957, 958, 966, 967, 1016, 1023, 1024, 1045, 1064, 1087, 1088, 1130, 1131, 1132, 1240, 1339, 1340, 1341, 1342};

// The spider robot rebuilding itself, and the shape it becomes.
constexpr std::uint16_t rebuilding_spider = 1412, spider = 1376;

// Script events restarted by the repairs.
namespace repair_event {
inline constexpr std::uint16_t switched_on = 16;
inline constexpr std::uint16_t timer = 32;
inline constexpr std::uint16_t rolling = 33;
inline constexpr std::uint16_t death_frame = 14;
}  // namespace repair_event

// Dead NPCs found in these actions died mid-fall.
constexpr std::uint16_t falling_dead_action = 18, lying_dead_action = 20;
// What a fall takes off an actor's upward speed each step, as a lost footing starts it.
constexpr std::int32_t fall_gravity = 2;
// Laser barriers in frames from this one on are switched off for good.
constexpr std::uint16_t laser_off_frames = 4;

template <std::size_t N>
bool one_of(const std::array<std::uint16_t, N>& shapes, std::uint16_t shape) {
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

bool one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The world's item ids, lowest first.
std::vector<std::uint16_t> item_ids(const World& world) {
    std::vector<std::uint16_t> ids;
    ids.reserve(world.items.size());
    for (const auto& [id, item] : world.items) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool has_code(const UsecodeClasses& classes, std::uint16_t shape) {
    // code() needs the class header; shorter classes hold no code.
    constexpr std::size_t header_size = 12;
    return classes.has_class(shape) && classes.class_bytes(shape).size() >= header_size && !classes.code(shape).empty();
}

// The class name of a free item marked with `flag`, or empty for anything else.
std::string free_class_name(const UsecodeClasses& classes, const Item& item, std::uint16_t flag) {
    if (item.parent != 0 || !item.has(flag) || !has_code(classes, item.shape)) return {};
    return classes.class_name(item.shape);
}

Bytes id_argument(std::uint16_t item) {
    Bytes args(2);
    put_u16(args, 0, item);
    return args;
}

void item_event(World& world, std::uint16_t item, std::uint16_t event) {
    if (world.hooks.script_event) world.hooks.script_event(item, event);
}

void class_event(World& world, std::string_view name, std::uint16_t event, std::uint16_t item) {
    if (world.hooks.class_event) world.hooks.class_event(name, event, item, id_argument(item));
}

void clear_flag(Item& item, std::uint16_t flag) { item.flags = static_cast<std::uint16_t>(item.flags & ~flag); }

void open_half_open_door(World& world, Item& item) {
    const std::uint16_t frame = item.shape == door_ew ? 1 : 0;
    world.set_shape(item, open_door);
    world.set_frame(item, frame);
    clear_flag(item, load_flag::mid_script);
}

void sort_by_class(const UsecodeClasses& classes, Item& item, LoadRepairLists& lists) {
    const std::string name = free_class_name(classes, item, load_flag::mid_script);
    if (name.empty()) return;
    if (one_of(name, {"KEYPADNS", "KEYPADEW", "BLASERNS", "BLASEREW", "BLASER1"})) {
        clear_flag(item, load_flag::mid_script);
    } else if (one_of(name, {"LAZERNS", "LAZEREW"})) {
        if (item.frame >= laser_off_frames) return;
        clear_flag(item, load_flag::mid_script);
        lists.lasers.push_back(item.id);
    } else if (name == "TIMER") {
        lists.events.push_back({item.id, repair_event::timer});
    } else if (one_of(name, {"ROLLB_NS", "ROLLB_EW"})) {
        lists.events.push_back({item.id, repair_event::rolling});
    } else if (one_of(name, {"HOVER1", "HOVER_EW", "HOVER_NS"})) {
        lists.hover.push_back(item.id);
    }
}

void clear_plain_mid_script(const UsecodeClasses& classes, Item& item) {
    if (item.parent != 0 || !item.has(load_flag::mid_script)) return;
    if (one_of(plain_shapes, item.shape) || (!has_code(classes, item.shape) && (item.quality & 0xFF) != 0))
        clear_flag(item, load_flag::mid_script);
}

// The last frame of a dead NPC's death action, when it did not get there before the save.
void finish_death_frame(World& world, const Kernel& kernel, const AnimDat& anim, std::uint16_t id) {
    Item* item = world.find_item(id);
    if (!item || item->z == removed_z || !world.npc_dead(id) || world.npc_record(id).empty()) return;
    const std::uint16_t action = world.npc_u16(id, npc_field::action);
    if (action != falling_dead_action && action != lying_dead_action) return;
    const AnimAction* death = anim.action(item->shape, action);
    if (!death || death->frames_per_direction == 0) return;
    const std::uint32_t last = death->frames_per_direction - 1u;
    const AnimFrame* frame = death->frame(world.npc_direction(id), last);
    if (!frame || frame->frame == item->frame || kernel.is_animating(id)) return;
    world.set_frame(*item, frame->frame);
    item->flags = frame->mirrored ? static_cast<std::uint16_t>(item->flags | item_flag::flipped)
                                  : static_cast<std::uint16_t>(item->flags & ~item_flag::flipped);
    world.npc_record(id)[npc_field::byte16] = static_cast<std::uint8_t>(last);
    if (frame->flag_b) item_event(world, id, repair_event::death_frame);
}

// Falls are processes, which a saved game does not keep, while the NPC's falling bit, which holds
// back its animations until the fall ends, is kept: the bit goes, and an NPC standing on the map
// falls afresh from where it was saved.
void finish_fall(World& world, Kernel& kernel, std::uint16_t id) {
    std::span<std::uint8_t> record = world.npc_record(id);
    if (!world.find_item(id) || (record[npc_field::state] & npc_state::falling) == 0) return;
    record[npc_field::state] &= static_cast<std::uint8_t>(~npc_state::falling);
    if (world.cell_grid().linked(id)) start_gravity(kernel, world, id, 0, 0, 0, fall_gravity);
}

}  // namespace

LoadRepairLists repair_item_flags(World& world, const UsecodeClasses& classes) {
    LoadRepairLists lists;
    const std::vector<std::uint16_t> ids = item_ids(world);
    for (const std::uint16_t id : ids) {
        Item& item = *world.find_item(id);
        if (one_of(stale_flag_shapes, item.shape)) clear_flag(item, load_flag::stale_0004);
    }
    for (const std::uint16_t id : ids) {
        Item& item = *world.find_item(id);
        if ((item.shape == door_ns || item.shape == door_ew) && item.has(load_flag::mid_script))
            open_half_open_door(world, item);
    }
    for (const std::uint16_t id : ids) sort_by_class(classes, *world.find_item(id), lists);
    for (const std::uint16_t id : ids) clear_plain_mid_script(classes, *world.find_item(id));
    return lists;
}

void restart_scripts_before_camera(World& world, const UsecodeClasses& classes, const LoadRepairLists& lists) {
    for (const LoadRepairLists::Event& event : lists.events) item_event(world, event.item, event.event);
    for (const std::uint16_t item : lists.hover) class_event(world, "HOVER", repair_event::rolling, item);
    for (const std::uint16_t id : item_ids(world)) {
        const Item* item = world.find_item(id);
        if (item && free_class_name(classes, *item, item_flag::in_view) == "REB_GAR")
            item_event(world, id, repair_event::switched_on);
    }
}

void restart_after_camera(World& world, Kernel& kernel, const AnimDat& anim, const LoadRepairLists& lists) {
    for (const std::uint16_t id : lists.lasers) {
        const Item* item = world.find_item(id);
        if (item && item->has(item_flag::in_view)) item_event(world, id, repair_event::timer);
    }
    for (const std::uint16_t id : item_ids(world)) {
        Item* item = world.find_item(id);
        if (!item || item->parent != 0 || item->shape != rebuilding_spider || !item->has(item_flag::transient)) continue;
        world.set_shape(*item, spider);
        world.set_frame(*item, 0);
        class_event(world, "HAL_SPID", repair_event::timer, id);
    }
    for (std::uint16_t id = 2; id <= item_id::last_npc; ++id) finish_death_frame(world, kernel, anim, id);
    for (std::uint16_t id = item_id::player; id <= item_id::last_npc; ++id) finish_fall(world, kernel, id);
}

}  // namespace halvrost
