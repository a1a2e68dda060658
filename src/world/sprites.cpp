/*
 * Runs short animated sprites as kernel processes. start_sprite wraps a SpriteProcess. On start,
 * the process either claims a free aim slot for the marker shape, recording the slot and its pid
 * in World, or creates an effect item at a position lifted for shapes in the offset table. run
 * steps the frame once per delay and ends after the last frame. on_terminate destroys the effect
 * item, rests or empties the aim slot, and clears any World reticle or shield pid that still names
 * the process. start_effect_sprite maps an effect kind to a shape, a frame group, an optional
 * rumble and a sound.
 */
#include "world/sprites.h"

#include <array>
#include <memory>
#include <span>

#include "gamedata/random.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

struct SpriteOffset {
    std::uint16_t shape;
    std::int32_t x, y;
};

// Searched by sprite_offset; shapes listed here are placed through lifted_sprite_position with
// their x and y offsets.
constexpr std::array<SpriteOffset, 10> sprite_offsets{{
    {806, 152, 162}, {796, 168, 148}, {799, 89, 78}, {800, 139, 147}, {801, 152, 83},
    {803, 180, 163}, {804, -8, -23}, {805, 10, -36}, {802, 145, 58}, {807, 90, 77},
}};

constexpr std::int32_t lifted_z = 240;
constexpr std::int32_t default_last_frame = 39;
constexpr std::int32_t effect_delay = 3;

struct FrameRange {
    std::int32_t first, last;
};

// Wraps to 16 bits, so 70000 becomes 4464.
std::int16_t as_i16(std::int32_t value) { return static_cast<std::int16_t>(value); }

template <typename T, std::size_t N>
T pick(std::uint32_t& lcg, const std::array<T, N>& choices) {
    // Indexes with lcg_random(lcg, N) on the state passed in, so the bound always matches the
    // array size.
    return choices[static_cast<std::size_t>(lcg_random(lcg, N))];
}

// The frame group of an effect shape.
FrameRange effect_frames(World& world, std::uint16_t shape) {
    switch (shape) {
    case 472: {
        constexpr std::array<FrameRange, 4> groups{{{0, 4}, {5, 8}, {9, 12}, {13, 16}}};
        // Unlike the other shapes, this one draws from random_state, not lcg_state.
        return groups[static_cast<std::size_t>(random_in_range(world.random_state, 0, 3))];
    }
    case 1335: return {0, 10};
    case 1387: return pick(world.lcg_state, std::array<FrameRange, 3>{{{0, 5}, {6, 11}, {12, 17}}});
    case 1400: return pick(world.lcg_state, std::array<FrameRange, 3>{{{0, 4}, {5, 9}, {10, 14}}});
    case 1435: return pick(world.lcg_state, std::array<FrameRange, 2>{{{0, 3}, {4, 7}}});
    // Any other shape runs frames 0 to 39.
    default: return {0, default_last_frame};
    }
}

constexpr std::array<std::int32_t, 6> bullet_sounds{38, 39, 65, 66, 69, 70};
constexpr std::array<std::int32_t, 3> blast_sounds{28, 108, 62};

}  // namespace

// Leaves x and y unchanged when the shape is not listed.
bool sprite_offset(std::uint16_t shape, std::int32_t& x, std::int32_t& y) {
    for (const SpriteOffset& entry : sprite_offsets) {
        if (entry.shape != shape) continue;
        x = entry.x;
        y = entry.y;
        return true;
    }
    return false;
}

WorldPosition lifted_sprite_position(WorldPosition position, std::int32_t x_offset, std::int32_t y_offset) {
    const std::int32_t c = as_i16(position.x);
    const std::int32_t d = as_i16(position.y);
    const std::int32_t h = (c - d) >> 1;
    // For x 100, y 60, z 10: h = 20 and e = 160 / 4 - 10 = 30, giving (560 + x_offset, 520 +
    // y_offset, 240); only the low byte of z counts.
    const std::int32_t e = (static_cast<std::uint16_t>(c + d) >> 2) - (position.z & 0xFF);
    return {as_i16(2 * e + h + 480) + x_offset, as_i16(2 * e - h + 480) + y_offset, lifted_z};
}

SpriteProcess::SpriteProcess(World& world, std::uint16_t shape, std::int32_t first, std::int32_t last,
                             std::int32_t delay, WorldPosition position)
    : world_(&world),
      shape_(shape),
      first_(first),
      last_(last),
      current_(first),
      // A negative delay would sleep for about 2^32 ticks.
      delay_(delay < 0 ? 0 : delay),
      position_(position) {
    type = process_type::sprite;
}

void SpriteProcess::on_start() {
    World& world = *world_;
    // The marker takes the first aim slot whose shape is 0 and makes no item; when no slot is free
    // it claims nothing and World is unchanged.
    if (shape_ == marker_sprite_shape) {
        for (std::size_t slot = 0; slot < world.aim_slots.size(); ++slot) {
            if (world.aim_slots[slot].shape != 0) continue;
            world.aim_slots[slot] = {shape_, static_cast<std::uint16_t>(current_), position_.x, position_.y,
                                     static_cast<std::uint8_t>(position_.z)};
            marker_slot_ = static_cast<std::int32_t>(slot);
            // Records the slot and pid in World for the reticle code.
            world.reticle_slot = marker_slot_;
            world.reticle_sprite_pid = pid;
            break;
        }
        return;
    }
    std::int32_t x_offset = 0;
    std::int32_t y_offset = 0;
    if (sprite_offset(shape_, x_offset, y_offset)) position_ = lifted_sprite_position(position_, x_offset, y_offset);
    const std::uint16_t id = world.create_effect_item(shape_, static_cast<std::uint16_t>(current_));
    // On a failed create nothing is placed and sprite_item_ is not set.
    if (id == 0) return;
    world.place_held(position_.x, position_.y, position_.z);
    sprite_item_ = id;
}

void SpriteProcess::run() {
    // Reaching the last frame and stepping once more passes it.
    if (current_ == last_) {
        terminate(0);
        return;
    }
    // Counts down when last is below first.
    current_ += last_ < first_ ? -1 : 1;
    // A countdown ends rather than going below frame 0.
    if (current_ < 0) {
        terminate(0);
        return;
    }
    // With delay 0 no frame is shown or slept on: first 0, last 3 steps through 1, 2 and 3 on
    // successive runs and then ends.
    if (delay_ == 0) return;
    World& world = *world_;
    if (Item* item = world.find_item(sprite_item_)) world.set_frame(*item, static_cast<std::uint16_t>(current_));
    if (marker_slot_ >= 0) world.aim_slots[static_cast<std::size_t>(marker_slot_)].frame =
        static_cast<std::uint16_t>(current_);
    sleep(static_cast<std::uint32_t>(delay_));
}

void SpriteProcess::on_terminate() {
    World& world = *world_;
    if (sprite_item_ != 0 && world.find_item(sprite_item_)) world.destroy_item(sprite_item_);
    sprite_item_ = 0;
    if (marker_slot_ >= 0) {
        AimSlot& slot = world.aim_slots[static_cast<std::size_t>(marker_slot_)];
        constexpr std::uint16_t resting_reticle_frame = 5;
        // The reticle's own slot rests at frame 5; any other marker slot is emptied.
        if (marker_slot_ == world.reticle_slot)
            slot.frame = resting_reticle_frame;
        else
            slot = AimSlot{};
        marker_slot_ = -1;
    }
    // Only pids that still name this process are cleared, so a newer sprite's record survives.
    if (world.reticle_sprite_pid == pid) world.reticle_sprite_pid = 0;
    if (world.shield_sprite_pid == pid) {
        world.shield_sprite_pid = 0;
        world.shield_sprite_item = 0;
    }
}

std::uint16_t start_sprite(Kernel& kernel, World& world, std::uint16_t shape, std::int32_t first, std::int32_t last,
                           std::int32_t delay, WorldPosition position) {
    return kernel.add_process(std::make_unique<SpriteProcess>(world, shape, first, last, delay, position));
}

std::uint16_t start_effect_sprite(Kernel& kernel, World& world, std::int32_t kind, WorldPosition position) {
    std::uint32_t& lcg = world.lcg_state;
    // Kinds not listed keep this shape.
    std::uint16_t shape = 1335;
    std::int32_t sound = 0;
    switch (kind) {
    case 1: case 2: case 11: case 13:
        shape = 472;
        break;
    case 3: case 4:
        shape = pick(lcg, std::array<std::uint16_t, 3>{806, 800, 801});
        break;
    case 10:
        shape = pick(lcg, std::array<std::uint16_t, 3>{796, 799, 802});
        break;
    case 6: shape = 1400; break;
    case 14: shape = 1387; break;
    case 15: shape = 1435; break;
    default: break;
    }
    // The lcg draws for shape, frame group and sound come in that order, so reordering these steps
    // changes what a given lcg_state produces.
    const FrameRange frames = effect_frames(world, shape);
    switch (kind) {
    case 1: case 11: case 13: sound = pick(lcg, bullet_sounds); break;
    case 3: case 4: case 10: sound = pick(lcg, blast_sounds); break;
    case 7: {
        // One chance in four each for 72 and 5.
        const std::int32_t roll = lcg_random(lcg, 4);
        // The other two rolls play nothing.
        sound = roll == 0 ? 72 : roll == 1 ? 5 : 0;
        break;
    }
    case 15: sound = pick(lcg, std::array<std::int32_t, 2>{72, 5}); break;
    default: break;
    }
    // Kind 3 rumbles at 1; kinds 4 and 10 rumble at 2.
    if (kind == 3) raise(world.hooks.rumble, 1);
    if (kind == 4 || kind == 10) raise(world.hooks.rumble, 2);
    const std::uint16_t pid = start_sprite(kernel, world, shape, frames.first, frames.last, effect_delay, position);
    constexpr std::int32_t effect_volume = 64;
    constexpr std::int32_t effect_value = 255;
    // Without audio or an effects player the sound is skipped, but the sprite still runs.
    SoundManager* effects = world.audio ? world.audio->sound_manager() : nullptr;
    // A sound of 0 means none; effects play in group 0.
    if (sound != 0 && effects) effects->play(sound, effect_volume, effect_value, 0);
    return pid;
}

}  // namespace halvrost
