#include "sample-data/actor_anim_data.h"

#include <array>

namespace halvrost::sample {

namespace {

// A loop with the repeating bit ends at its last frame unless the same action is queued behind it,
// so a walk or run stops once its key is let go; without that bit a loop goes round until killed.
constexpr std::uint8_t looping = 0x01, overlay_frames = 0x02, repeating = 0x04, keep_going = 0x08;
constexpr std::uint8_t track_height = 0x80;
constexpr std::uint8_t quarter_turn = 0x10;
constexpr std::uint8_t sixteen = 0x40, remove_at_end = 0x80;

}  // namespace

SampleAnimAction uniform_action(const ActionShape& shape, unsigned first_frame, const FrameTouch& touch) {
    SampleAnimAction action;
    action.frames_per_direction = static_cast<std::uint8_t>(shape.frames);
    action.flags1 = shape.flags1;
    action.flags2 = shape.flags2;
    action.flags3 = shape.flags3;
    const unsigned directions = (shape.flags3 & sixteen) ? 16 : 8;
    for (unsigned d = 0; d < directions; ++d)
        for (unsigned k = 0; k < shape.frames; ++k) {
            AnimFrameFields f;
            f.frame = first_frame + k;
            f.distance = shape.distance;
            f.sweep = shape.sweep;
            f.z = shape.z;
            f.mirrored = d >= directions / 2 && k == 0;
            if (touch) touch(f, d, k);
            action.frames.push_back(f);
        }
    return action;
}

namespace {

void add_npc_actions(SampleAnimTable& table, unsigned shape) {
    const auto put = [&](unsigned number, const SampleAnimAction& action) { table[{shape, number}] = action; };
    put(0, uniform_action({.frames = 1, .flags2 = 2}, 0));
    const ActionShape walk{.frames = 8, .flags1 = looping | repeating, .flags2 = 2, .flags3 = sixteen, .distance = 4,
                           .sweep = true};
    put(actor_action::walk, uniform_action(walk, 10));
    ActionShape endless = walk;
    endless.flags1 = looping;
    put(actor_action::endless_walk, uniform_action(endless, 10));
    put(actor_action::repeat, uniform_action({.frames = 4, .flags1 = repeating}, 20));
    put(actor_action::stride, uniform_action({.frames = 8, .flags2 = 2, .distance = 8}, 30));
    put(4, uniform_action({.frames = 1}, 40));
    put(7,
        uniform_action({.frames = 2}, 42, [](AnimFrameFields& f, unsigned, unsigned k) { f.sound = k == 1 ? 33 : 0; }));
    put(8, uniform_action({.frames = 2, .flags2 = 3}, 44, [](AnimFrameFields& f, unsigned d, unsigned k) {
            if (k != 1) return;
            f.muzzle_x = static_cast<int>(d % 3) - 1;
            f.muzzle_y = 2;
            f.muzzle_z = 4;
        }));
    put(actor_action::step_walk,
        uniform_action({.frames = 6, .distance = 8, .sweep = true}, 50, [](AnimFrameFields& f, unsigned, unsigned k) {
            f.sound = k == 0 ? 12 : 0;
            f.flag_b = k == 1;
            f.flag_a = k == 2;
        }));
    put(11, uniform_action({.frames = 2}, 56));
    put(16, uniform_action({.frames = 2}, 58));
    put(actor_action::roll, uniform_action({.frames = 6, .flags3 = sixteen, .distance = 4, .sweep = true}, 60));
    put(24,
        uniform_action({.frames = 6, .flags2 = 1 | quarter_turn, .flags3 = sixteen, .distance = 4, .sweep = true}, 60));
    put(actor_action::sidestep, uniform_action({.frames = 4, .flags2 = 1 | quarter_turn, .distance = 8}, 66));
    put(29, uniform_action({.frames = 4, .flags2 = 1 | quarter_turn, .distance = -8}, 66));
    for (unsigned alert : {30u, 31u})
        put(alert,
            uniform_action({.frames = 2}, 70, [](AnimFrameFields& f, unsigned, unsigned k) { f.flag_a = k == 1; }));
    for (unsigned repeating_loop : {34u, 39u})
        put(repeating_loop, uniform_action({.frames = 4, .flags1 = looping | repeating}, 72));
    put(35, uniform_action({.frames = 3, .flags1 = looping | repeating}, 72));
    for (unsigned plain : {36u, 37u, 41u, 43u, 46u, 56u, 61u, 62u}) put(plain, uniform_action({.frames = 2}, 76));
    put(actor_action::lunge, uniform_action({.frames = 4, .distance = 150}, 78));
    put(actor_action::push, uniform_action({.frames = 4, .flags1 = keep_going, .distance = 8, .sweep = true}, 82));
    put(42, uniform_action({.frames = 2}, 86,
                           [](AnimFrameFields& f, unsigned, unsigned k) { f.muzzle_z = k == 1 ? 2 : 0; }));
    put(actor_action::rise, uniform_action({.frames = 3, .z = 8}, 88));
    put(actor_action::hover, uniform_action({.frames = 4, .flags1 = track_height, .distance = 8}, 90));
    put(actor_action::vanish, uniform_action({.frames = 2, .flags3 = remove_at_end}, 94));
    put(actor_action::knock_back, uniform_action({.frames = 2, .flags2 = 4, .distance = -150}, 96));
    put(59, uniform_action({.frames = 2, .flags2 = 2}, 98));
}

void add_avatar_moves(SampleAnimTable& table) {
    const auto put = [&](unsigned number, const SampleAnimAction& action) {
        table[{actor_shape::avatar, number}] = action;
    };
    // The player's moves show the first two frames of the avatar's shape in turn: an actor without a
    // picture counts as out of sight and plays two frames at a time.
    const FrameTouch shown = [](AnimFrameFields& f, unsigned, unsigned k) { f.frame = k % 2; };
    // The walk: 4 units a frame along the axes, a frame every 2 ticks (120 units a second), with the
    // held weapon over it.
    const ActionShape walk{.frames = 8, .flags1 = looping | overlay_frames | repeating, .flags2 = 2, .flags3 = sixteen,
                           .distance = 2, .sweep = true};
    put(actor_action::walk, uniform_action(walk, 0, shown));
    // The step back (Down): the walk backwards.
    ActionShape step_back = walk;
    step_back.distance = -walk.distance;
    put(actor_action::step_back, uniform_action(step_back, 0, shown));
    // The run and the stop after it; eight frames, as a four-frame loop played two frames at a time
    // (with the frameskip setting) can step past the half where it stops.
    put(actor_action::stride, uniform_action({.frames = 8, .flags2 = 2, .distance = 8}, 0, shown));
    for (unsigned run_loop : {34u, 39u})
        put(run_loop, uniform_action({.frames = 8, .flags1 = looping | repeating}, 0, shown));
    put(actor_action::front_roll, uniform_action({.frames = 6, .flags3 = sixteen, .distance = 4, .sweep = true}, 100));
    for (unsigned step : {27u, 51u, 52u, 53u})
        put(step, uniform_action({.frames = 4, .distance = 4, .sweep = true}, 106));
    for (unsigned run : {48u, 49u})
        put(run, uniform_action({.frames = 8, .flags1 = looping | repeating, .flags2 = 2, .distance = 8}, 110));
    put(55, uniform_action({.frames = 1}, 118));
    // The weapon forms of the large weapons: fire with a muzzle on the second frame, the rest plain.
    for (unsigned fire : {13u, 50u, 54u})
        put(fire, uniform_action({.frames = 2, .flags2 = 3}, 120, [](AnimFrameFields& f, unsigned, unsigned k) {
                f.muzzle_y = k == 1 ? 2 : 0;
                f.muzzle_z = k == 1 ? 4 : 0;
            }));
    for (unsigned form : {12u, 15u, 25u}) put(form, uniform_action({.frames = 2}, 124));
}

}  // namespace

SampleAnimTable actor_anim_actions() {
    SampleAnimTable table;
    for (unsigned shape : {actor_shape::avatar, actor_shape::guard, actor_shape::sentry, actor_shape::drone,
                           actor_shape::turret})
        add_npc_actions(table, shape);
    table.erase({actor_shape::turret, actor_action::walk});
    table.erase({actor_shape::turret, actor_action::endless_walk});
    add_avatar_moves(table);
    return table;
}

void add_animated_scenery(std::vector<ShapeRecord>& shapes) {
    constexpr std::array<unsigned, 5> types{1, 2, 3, 4, 6};
    constexpr std::array<unsigned, 3> data{0, 1, 3};
    unsigned shape = first_animated_scenery;
    for (unsigned t = 0; t < types.size(); ++t)
        for (unsigned i = 0; i < data.size(); ++i) {
            if (shapes.size() <= shape) shapes.resize(shape + 1);
            shapes[shape++] = {.footprint_x = 1, .footprint_y = 1, .footprint_z = 1, .anim_type = types[t],
                               .anim_data = data[i], .anim_speed = (t + 3 * (i + 1)) % 4};
        }
}

}  // namespace halvrost::sample
