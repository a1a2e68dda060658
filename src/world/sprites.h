#pragma once
// Short animations shown at a point of the world (muzzle flashes, impacts, sparks, shield flashes,
// fragments): a process that makes an effect item, steps its frame at a fixed delay and destroys
// it at the end. Sprites of the screen-marker shape fill a slot of the World's markers instead.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_position.h"

namespace halvrost {

inline constexpr std::uint16_t marker_sprite_shape = 1434;

class SpriteProcess : public Process {
public:
    // A delay below 0 is taken as 0 (a frame each kernel frame, nothing shown in between).
    SpriteProcess(World& world, std::uint16_t shape, std::int32_t first, std::int32_t last, std::int32_t delay,
                  WorldPosition position);

    void run() override;
    void on_terminate() override;
    void on_start() override;

    std::uint16_t shape() const { return shape_; }
    std::int32_t current_frame() const { return current_; }
    WorldPosition position() const { return position_; }
    std::uint16_t sprite_item() const { return sprite_item_; }
    std::int32_t marker_slot() const { return marker_slot_; }

private:
    World* world_;
    std::uint16_t shape_;
    std::int32_t first_, last_, current_;
    std::int32_t delay_;
    WorldPosition position_;
    std::uint16_t sprite_item_ = 0;
    std::int32_t marker_slot_ = -1;
};

// Starts a sprite; returns its pid (0 when the kernel is full).
std::uint16_t start_sprite(Kernel& kernel, World& world, std::uint16_t shape, std::int32_t first, std::int32_t last,
                           std::int32_t delay, WorldPosition position);

// Starts the sprite, and plays the sound, of a kind of weapon effect; returns the sprite's pid.
// Draws from the World's generators in a fixed order: the shape (LCG), the frame group (the x3
// generator for shape 472, the LCG for the others), then the sound (LCG).
std::uint16_t start_effect_sprite(Kernel& kernel, World& world, std::int32_t kind, WorldPosition position);

// The screen offsets of the sprite shapes that are lifted above everything; false, leaving the
// outputs alone, for other shapes.
bool sprite_offset(std::uint16_t shape, std::int32_t& x, std::int32_t& y);

// Where a lifted sprite stands so that it keeps its place on screen, moved by its offsets.
WorldPosition lifted_sprite_position(WorldPosition position, std::int32_t x_offset, std::int32_t y_offset);

}  // namespace halvrost
