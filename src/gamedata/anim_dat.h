#pragma once
// STATIC/ANIM.DAT: for each actor shape and action, the shape frames of every direction, the
// movement, height change and muzzle of each frame, and the frames that carry events. The sequel's
// animation data has the same layout and goes through the same parser.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost {

struct AnimFrame {
    std::uint16_t frame = 0;  // shape frame 0 to 4095
    bool flag_a = false;      // effect mark: the actor's shape effect fires on this frame
    bool flag_b = false;      // event mark: the death handling looks for it
    bool mirrored = false;    // the item's flip bit is set while the frame shows
    std::int8_t z = 0;        // height change during the frame
    std::uint8_t byte3 = 0;   // sound played when the frame shows; 0 none
    std::int16_t distance = 0;  // movement along the direction, -256 to 255
    bool sweep = false;         // the movement is checked by a collision sweep
    std::int8_t muzzle_x = 0;   // -16 to 15, steps of 16 world units
    std::int8_t muzzle_y = 0;   // -16 to 15, steps of 16 world units
    std::uint8_t muzzle_z = 0;  // 0 to 15, steps of 8 world units; all three 0: no muzzle
    std::array<std::uint8_t, 8> raw{};

    static AnimFrame decode(ByteSpan record);
};

namespace anim_flag {
// Header byte 1.
inline constexpr std::uint8_t looping = 0x01;
inline constexpr std::uint8_t weapon_overlay = 0x02;
inline constexpr std::uint8_t repeating = 0x04;
inline constexpr std::uint8_t keep_going = 0x08;    // a refused movement stops the motion, not the action
inline constexpr std::uint8_t track_height = 0x80;  // in combat, z follows the target by one per frame
// Header byte 2.
inline constexpr std::uint8_t delay_mask = 0x0F;    // kernel ticks per frame, 0 counting as 1
inline constexpr std::uint8_t quarter_turn = 0x10;  // the movement runs in the direction + 4
// Header byte 3.
inline constexpr std::uint8_t sixteen_directions = 0x40;
inline constexpr std::uint8_t remove_at_end = 0x80;  // the actor is removed when the action ends
}  // namespace anim_flag

struct AnimAction {
    std::uint8_t frames_per_direction = 0;
    std::uint8_t flags1 = 0;  // header byte 1
    std::uint8_t flags2 = 0;  // header byte 2
    std::uint8_t flags3 = 0;  // header byte 3
    std::vector<AnimFrame> frames;  // direction d, frame k at d * frames_per_direction + k

    unsigned directions() const { return (flags3 & anim_flag::sixteen_directions) ? 16 : 8; }

    // The frame of a direction 0 to 15 and frame index k, or null. An 8-direction action halves
    // the direction's low 8 bits first, so 16-step directions map onto its 8.
    const AnimFrame* frame(std::uint32_t direction, std::uint32_t k) const;
};

class AnimDat {
public:
    static constexpr std::uint32_t shape_count = 2048;
    static constexpr std::uint32_t action_count = 256;

    // A table where no shape has actions.
    AnimDat();

    // Fails with std::out_of_range("read past end of data") for any truncated table, header or
    // frame block, and with std::runtime_error("ANIM.DAT: action blocks overlap") when the actions'
    // frame blocks claim more bytes than the table holds; nothing partial is kept.
    static AnimDat parse(ByteSpan bytes);

    // The action, or null when either number is out of range or the slot is empty.
    const AnimAction* action(std::uint16_t shape, std::uint16_t action) const;

    // Puts an action into a slot (value given) or empties it (no value). Out-of-range numbers
    // change nothing; emptying a slot of a shape without actions leaves it without any.
    void set_action(std::uint32_t shape, std::uint32_t action, std::optional<AnimAction> value);

private:
    // Slots share one decoded action when the file points them at the same offset, so a table
    // whose slots all name one large action costs that action once.
    using ActionSlots = std::vector<std::shared_ptr<const AnimAction>>;
    std::vector<ActionSlots> shapes_;
};

}  // namespace halvrost
