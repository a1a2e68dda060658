/*
 * Moves an item one step at a time under its own GravityProcess. start_gravity either adds to the
 * item's live process or creates a new one. Each run lets items resting on the mover fall or be
 * released, then sweeps the item by its velocity times the frame multiplier and takes gravity off
 * vz. It then settles the item where the sweep stopped and damps, reflects or stops the velocity
 * on each blocked axis. On termination the NPC falling bit is cleared, and the player may react to
 * a long drop.
 */
#include "world/physics/gravity.h"

#include <algorithm>
#include <array>
#include <memory>

#include "gamedata/random.h"
#include "world/item_search.h"
#include "world/kernel/process_types.h"
#include "world/physics/release.h"
#include "world/physics/saturate.h"
#include "world/physics/sweep.h"
#include "world/physics/throw_plan.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t first_step_delay = 20;
constexpr std::uint32_t max_step_multiplier = 4;
constexpr std::int32_t ticks_per_step = 4;
constexpr std::int32_t settle_gravity = 2;
constexpr std::int32_t ledge_push = 4;
constexpr std::int32_t slow_slide = 16;   // speeds below this get pushed off a ledge
// Least drop in z, from fall_start_z to where the player ends up, that raises the hit reaction.
constexpr std::int32_t hurting_fall = 24;
constexpr std::uint8_t world_level = 1;
// Actions during which a hard landing does not make the player react.
constexpr std::array<std::uint16_t, 9> fall_proof_actions{3, 23, 24, 48, 49, 56, 58, 61, 62};

// Saturating sum: add(INT32_MAX, 5) stays INT32_MAX instead of wrapping.
std::int32_t add(std::int32_t a, std::int64_t b) { return saturate32(std::int64_t{a} + b); }

// One unit closer to zero; 0 stays 0.
std::int32_t toward_zero(std::int32_t v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

// A quarter of the speed, a negative one rounded as the game does.
std::int32_t quartered(std::int32_t v) { return v < 0 ? (v + 1) >> 2 : v >> 2; }

bool holds(std::uint16_t axes, std::uint16_t axis) { return (axes & axis) != 0; }

}  // namespace

// Setting item and type is what lets find_process(item, process_type::gravity) in start_gravity
// and drop_item find this process.
GravityProcess::GravityProcess(World& world_in, std::uint16_t item_id, std::int32_t vx_in, std::int32_t vy_in,
                               std::int32_t vz_in, std::int32_t gravity_in)
    : vx(vx_in), vy(vy_in), vz(vz_in), gravity(gravity_in), world(world_in) {
    item = item_id;
    type = process_type::gravity;
}

void GravityProcess::run() {
    const std::uint16_t id = item;
    const Item* moving = world.find_item(id);
    if (!moving || moving->has(item_flag::contained)) return terminate(0);
    // Above the world's top, the item's processes of any type are handed to kill_processes at
    // world level rather than only this one being terminated.
    if (moving->z > max_world_z) {
        kernel->kill_processes(id, process_type::any, world_level);
        return;
    }
    // Outside the fast area the item waits, without using up its steps, until it comes back.
    if (!moving->has(item_flag::in_view)) return;
    // A frame of several ticks is made up in one larger step: a 6-tick frame gives m = 4, four
    // steps' worth of movement and gravity, and a 16-tick sleep.
    const std::int32_t m = static_cast<std::int32_t>(std::clamp<std::uint32_t>(kernel->frame_ticks(), 1,
                                                                               max_step_multiplier));

    // When the item is not moving vertically or its last step was blocked or nudged, its
    // neighbours are checked. A still item lets whatever lies on its top fall. A horizontally
    // moving one releases what it supported.
    if (vz == 0 || moving->has(gravity_flag::blocked | gravity_flag::nudged)) {
        if (vx == 0 && vy == 0) {
            for (const std::uint16_t above : world.find_touching(id, touch_side::top, ByteSpan(any_item_script)))
                fall_if_unsupported(*kernel, world, above);
        } else {
            release_supported_items(*kernel, world, id);
        }
    }
    // Looked up again after the calls above, and its blocked flag cleared so that only this step's
    // sweep sets it.
    Item* item_now = world.find_item(id);
    if (!item_now) return terminate(0);
    item_now->flags &= ~gravity_flag::blocked;

    const WorldPosition from{item_now->x, item_now->y, item_now->z};
    // The target uses vz from before gravity is taken. With vz = 10, gravity = 2 and m = 2, the
    // item aims 20 units up and vz becomes 6.
    const WorldPosition target{add(from.x, std::int64_t{m} * vx), add(from.y, std::int64_t{m} * vy),
                               add(from.z, std::int64_t{m} * vz)};
    vz = add(vz, -std::int64_t{m} * gravity);

    SweepResult sweep = sweep_item(world, item_now->shape, id, from, target, SweepFlags::no_support_test, 0, 0);
    std::uint16_t axes = sweep.ok ? 0 : sweep.blocked_axes;
    if (axes != 0) {
        item_now->flags |= gravity_flag::blocked;
        // A nudged item blocked in z is swept again at the z the first sweep reached, so it can
        // still slide in x and y. z stays in axes because the vertical block stands.
        if (holds(axes, sweep_axis::z) && item_now->has(gravity_flag::nudged)) {
            sweep = sweep_item(world, item_now->shape, id, from, {target.x, target.y, sweep.z},
                               SweepFlags::no_support_test, 0, 0);
            axes = static_cast<std::uint16_t>(sweep.blocked_axes | sweep_axis::z);
        }
    }
    world.settle_item(id, sweep);

    // settle_item can run touch scripts, so this process may already have ended.
    if (terminated) return;  // a script reacting to the touch ended the fall
    const Item* landed = world.find_item(id);
    if (!landed) return terminate(0);
    if (sweep.outside) vx = vy = 0;
    if (axes != 0 && !react_to_block(*landed, axes)) return terminate(0);

    // Every run uses one of the 200 steps, whatever m was; at zero the fall ends.
    if (--steps_left <= 0) return terminate(0);
    sleep(static_cast<std::uint32_t>(ticks_per_step * m));
}

bool GravityProcess::react_to_block(const Item& landed, std::uint16_t axes) {
    if (!sliding) {
        if (landed.has(gravity_flag::nudged)) {
            // A nudged item gets a random tweak: r up to 3 shrinks vx, 4 to 7 shrinks vy, 8 to 11
            // pushes vx or vy by one, and anything above 11 leaves the velocity alone.
            const std::uint16_t r = random_mod(world.random_state, 20);
            if (r <= 3) vx = toward_zero(vx);
            else if (r <= 7) vy = toward_zero(vy);
            else if (r == 8) vx = add(vx, 1);
            else if (r == 9) vx = add(vx, -1);
            else if (r == 10) vy = add(vy, 1);
            else if (r == 11) vy = add(vy, -1);
            // Without the blocked flag only a z block counts for a nudged item.
            if (!landed.has(gravity_flag::blocked)) axes &= sweep_axis::z;
            if (holds(axes, sweep_axis::x | sweep_axis::y)) {
                // Quartering rounds a negative speed toward zero: -5 becomes -1 and 5 becomes 1.
                vx = quartered(vx);
                vy = quartered(vy);
            }
        } else {
            vx = quartered(vx);
            vy = quartered(vy);
        }
    }
    // A step blocked sideways only also quarters the vertical speed.
    if (!holds(axes, sweep_axis::z)) vz = quartered(vz);
    // An NPC stops against a wall instead of bouncing back, unless it is sliding off a ledge.
    const bool stops = is_npc_id(landed.id) && !sliding;
    // Reflection goes through add, so INT32_MIN turns into INT32_MAX instead of overflowing.
    if (holds(axes, sweep_axis::x)) vx = stops ? 0 : add(0, -std::int64_t{vx});
    if (holds(axes, sweep_axis::y)) vy = stops ? 0 : add(0, -std::int64_t{vy});
    if (!holds(axes, sweep_axis::z)) return true;

    // Landed, or hit something from below.
    vz = add(vz, gravity);
    // For any item but the controlled NPC, a z block ends the fall.
    if (landed.id != world.controlled_npc) return false;
    // Rising into something leaves the NPC unbalanced: it slides on and falls back.
    const bool balanced = vz <= 0 && push_off_ledge(landed);
    if (balanced || !landed.has(gravity_flag::blocked | gravity_flag::nudged)) return false;
    // Speeds of 16 or more either way are kept; smaller ones are pushed 4 further out (3 becomes
    // 7, -2 becomes -6); zero becomes -4 or 0 at random.
    const auto outward = [this](std::int32_t v) {
        if (v >= slow_slide || v <= -slow_slide) return v;
        if (v > 0) return v + ledge_push;
        if (v < 0) return v - ledge_push;
        return random_mod(world.random_state, 2) == 0 ? -ledge_push : 0;
    };
    vx = outward(vx);
    vy = outward(vy);
    // While sliding, later blocks skip the damping and an NPC bounces off walls instead of
    // stopping.
    vz = 0;
    sliding = 1;
    return true;
}

// Pushes the controlled NPC toward the side of its footprint that has no support under it; whether
// it stands balanced.
bool GravityProcess::push_off_ledge(const Item& landed) {
    namespace q = support_quadrant;
    const std::uint8_t rests = world.support_quadrants(landed.shape, {landed.x, landed.y, landed.z}, false, landed.id);
    const auto only = [rests](std::uint8_t some, std::uint8_t none) { return (rests & some) && !(rests & none); };
    // Each test finds support on just one half of the footprint and pushes 4 units toward the
    // other half. Here support lies only on the low-y quadrants, so vy rises.
    if (only(q::high_x_low_y | q::low_x_low_y, q::high_x_high_y | q::low_x_high_y)) vy = add(vy, ledge_push);
    if (only(q::high_x_low_y | q::high_x_high_y, q::low_x_high_y | q::low_x_low_y)) vx = add(vx, -ledge_push);
    if (only(q::high_x_high_y | q::low_x_high_y, q::high_x_low_y | q::low_x_low_y)) vy = add(vy, -ledge_push);
    if (only(q::low_x_high_y | q::low_x_low_y, q::high_x_low_y | q::high_x_high_y)) vx = add(vx, ledge_push);
    return (rests & q::balanced) != 0;
}

// The falling bit is cleared only for an NPC still at or below max_world_z. A killed process, any
// item but the player, a gone or dead player, or a fall-proof action skips the hit reaction.
void GravityProcess::on_terminate() {
    const std::uint16_t id = item;
    const Item* moving = world.find_item(id);
    if (is_npc_id(id) && moving && moving->z <= max_world_z)
        world.npc_record(id)[npc_field::state] &= static_cast<std::uint8_t>(~npc_falling);
    if (killed || id != item_id::player || !moving || world.npc_dead(id)) return;
    const std::uint16_t action = world.npc_u16(id, npc_field::action);
    if (std::find(fall_proof_actions.begin(), fall_proof_actions.end(), action) != fall_proof_actions.end()) return;
    // fall_start_z holds the start z as a byte. Starting at 100 and ending at 70 is a drop of 30,
    // which reaches 24 and raises the reaction.
    if (std::int32_t{world.npc_record(id)[npc_field::fall_start_z]} - moving->z >= hurting_fall)
        raise(world.hooks.npc_hit_reaction, id);
}

std::uint16_t start_gravity(Kernel& kernel, World& world, std::uint16_t item, std::int32_t vx, std::int32_t vy,
                            std::int32_t vz, std::int32_t gravity) {
    if (auto* falling = dynamic_cast<GravityProcess*>(kernel.find_process(item, process_type::gravity))) {
        falling->vx = add(falling->vx, vx);
        falling->vy = add(falling->vy, vy);
        falling->vz = add(falling->vz, vz);
        return falling->pid;
    }
    auto process = std::make_unique<GravityProcess>(world, item, vx, vy, vz, gravity);
    GravityProcess& started = *process;
    // The kernel now owns the process. started still refers to the same object and is used for the
    // sleep below.
    const std::uint16_t pid = kernel.add_process(std::move(process));
    // pid 0: the process was not added, and the item is left unflagged.
    if (pid == 0) return 0;
    if (Item* moving = world.find_item(item)) {
        moving->flags &= ~gravity_flag::blocked;
        if (is_npc_id(item)) {
            world.npc_record(item)[npc_field::state] |= npc_falling;
            world.npc_record(item)[npc_field::fall_start_z] = static_cast<std::uint8_t>(moving->z);
        }
    }
    // The process sleeps for first_step_delay only once the item's flags are set.
    started.sleep(first_step_delay);
    return pid;
}

std::uint16_t fall_if_unsupported(Kernel& kernel, World& world, std::uint16_t item) {
    const Item* resting = world.find_item(item);
    if (!resting) return 0;
    const ShapeInfo* info = world.shape_info(resting->shape);
    // No shape info, a fixed shape or a weight of 0 means the item does not fall.
    if (!info || (info->flags & shape_flag::fixed) || info->weight == 0) return 0;
    return start_gravity(kernel, world, item, 0, 0, 0, settle_gravity);
}

void drop_item(Kernel& kernel, World& world, std::uint16_t item) {
    const Process* falling = kernel.find_process(item, process_type::gravity);
    if (!falling) return;
    const std::uint16_t pid = falling->pid;
    if (const Item* dropped = world.find_item(item)) {
        const WorldPosition from{dropped->x, dropped->y, dropped->z};
        // A sweep toward z = 0 puts the item as far down as it can go in one move.
        world.settle_item(item, sweep_item(world, dropped->shape, item, from, {from.x, from.y, 0},
                                           SweepFlags::no_support_test, 0, 0));
    }
    // Scripts run by the landing may have ended the fall already.
    Process* still = kernel.get_process(pid);
    if (still && still->item == item && still->type == process_type::gravity && !still->terminated)
        still->terminate(0);
}

std::uint16_t throw_item(Kernel& kernel, World& world, std::uint16_t item, WorldPosition target, std::int32_t speed,
                         std::int32_t gravity) {
    const Item* thrown = world.find_item(item);
    if (!thrown) return 0;
    // plan_throw yields the velocity and gravity. An item already falling gets that velocity added
    // to its own instead.
    const ThrowPlan plan = plan_throw(world.world_position(*thrown), target, speed, gravity);
    return start_gravity(kernel, world, item, plan.vx, plan.vy, plan.vz, plan.gravity);
}

}  // namespace halvrost
