#pragma once
// The actor actions of the sample ANIM.DAT: the avatar (shape 1) and the NPC shapes below, with
// walks, rolls, fire frames, events, sounds, height steps and every header bit the actor
// animation reads; and the scenery shapes of TYPEFLAG.DAT that animate by themselves.

#include <cstdint>
#include <functional>
#include <vector>

#include "sample-data/anim_dat_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace actor_shape {
inline constexpr std::uint16_t avatar = 1;
inline constexpr std::uint16_t guard = 23;    // the collision actor box, 32 x 32 x 40
inline constexpr std::uint16_t sentry = 901;  // its effect frame sets off a blast
inline constexpr std::uint16_t drone = 1398;  // speaks on its effect frame; never steered
inline constexpr std::uint16_t turret = 1399;  // the NPC actions but walking (1): it only turns and fires
}  // namespace actor_shape

// Actions of the NPC shapes and the avatar, by number (see actor_anim_data.cpp for each).
namespace actor_action {
inline constexpr std::uint16_t walk = 1;        // looping and repeating, 16 directions, 8 frames of 4, self-sweep
inline constexpr std::uint16_t repeat = 2;      // repeating, 4 frames
inline constexpr std::uint16_t step_back = 2;   // the avatar's: its walk backwards
inline constexpr std::uint16_t stride = 3;      // 8 directions, 8 frames of 8, sliding, delay 2
inline constexpr std::uint16_t step_walk = 10;  // 8 directions, 6 frames of 8, self-sweep, events
inline constexpr std::uint16_t endless_walk = 22;  // the walk without the repeating bit: loops until killed
inline constexpr std::uint16_t roll = 23;       // 16 directions, 6 frames of 4, self-sweep
inline constexpr std::uint16_t sidestep = 28;   // quarter turn, 4 frames of 8
inline constexpr std::uint16_t alert = 30;      // effect bit on frame 1
inline constexpr std::uint16_t lunge = 38;      // 4 frames of distance 150
inline constexpr std::uint16_t push = 40;       // keep going when blocked, 4 frames of 8, self-sweep
inline constexpr std::uint16_t rise = 44;       // height steps of +8
inline constexpr std::uint16_t hover = 45;      // tracks the target's height, 4 frames of 8
inline constexpr std::uint16_t vanish = 47;     // removes the actor at its end
inline constexpr std::uint16_t knock_back = 58; // distances -150
inline constexpr std::uint16_t front_roll = 5;   // the avatar's only: 16 directions, 6 frames of 4
}  // namespace actor_action

// The header of an action whose frames all move alike: frames per direction, header bytes, the
// distance, sweep and height step of every frame. Byte 3 bit 0x40 gives 16 directions, else 8.
struct ActionShape {
    unsigned frames = 1;
    std::uint8_t flags1 = 0, flags2 = 1, flags3 = 0;
    int distance = 0;
    bool sweep = false;
    int z = 0;
};

// Changes single frames of an action (direction d, frame k).
using FrameTouch = std::function<void(AnimFrameFields&, unsigned d, unsigned k)>;

// The action with frames numbered from `first_frame` in every direction (mirrored on the first frame
// of the second half of the directions), each frame then passed to `touch`.
SampleAnimAction uniform_action(const ActionShape& shape, unsigned first_frame, const FrameTouch& touch = {});

// The avatar walks (1) at half the NPCs' pace and steps back (2) at the same pace; its walk, step
// back, run (3), dash (34) and stop after a run (39) show the first two frames of its shape, the
// dash and stop over eight frames. It also has the moves that only its controls start: the front
// roll 5 (16 directions), the crouched steps 27 and 51 to 53, the weapon runs 48 and 49, the stance
// 55, and the forms of the large weapons (12, 13, 15, 25, 50, 54).

// Keyed like sample_anim_actions; merged into it without replacing the actions already there.
SampleAnimTable actor_anim_actions();

// Scenery shapes 1150 to 1164: animation types 1, 2, 3, 4, 6, three shapes each with animation
// data 0, 1 and 3; the speed of type number t (0 to 4) and data number i (0 to 2) is
// (t + 3 (i + 1)) mod 4, so shape 1150 is type 1, data 0, speed 3.
inline constexpr std::uint16_t first_animated_scenery = 1150;
void add_animated_scenery(std::vector<ShapeRecord>& shapes);

}  // namespace halvrost::sample
