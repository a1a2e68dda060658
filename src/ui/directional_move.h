#pragma once
// The left stick as a directional move: it holds one of the eight keypad direction keys, or, while
// the player aims with the right stick, an arrow key relative to the aim held together with Alt.
// A flick to the opposite side keeps the old key for up to 80 ms before it changes, and a stick
// springing back past the centre after a release is ignored for 80 ms.

#include <cstdint>

#include "ui/pad_keys.h"

namespace halvrost {

struct MoveInput {
    bool enabled = false;  // directional move on, and neither menu nor capture mode
    std::int32_t x = 0, y = 0;  // the left stick
    std::uint32_t now = 0;  // milliseconds
    bool aiming = false;  // the player can aim and the right stick is aiming
    double aim_angle = 0;  // degrees
};

class DirectionalMove {
public:
    static constexpr std::uint32_t settle_ms = 80;  // the reversal hold and the spring-back cooldown

    // Chooses, keeps or releases the held direction key for the stick as it is now.
    void update(const MoveInput& in, PadKeys& keys);
    // A timed step is pending: the next update may change the key even if the stick did not move.
    bool waiting() const { return cooldown_ || reversal_; }
    void clear_reversal() { reversal_ = false; }

private:
    struct MoveKey {
        std::uint8_t scan = 0;  // 0 for none
        std::uint8_t ext = 0;
        bool alt = false;
        friend bool operator==(const MoveKey&, const MoveKey&) = default;
    };

    // Returns false when the update is to stop in the reversal hold.
    bool settle_reversal(const MoveInput& in, double magnitude, double angle, bool active, PadKeys& keys);
    void choose_key(const MoveInput& in, double magnitude, double angle, PadKeys& keys);
    MoveKey aim_relative_key(const MoveInput& in, double angle, bool weak);
    MoveKey compass_key(double angle, bool weak);
    void release(std::uint32_t now, PadKeys& keys);
    void set_move_key(const MoveKey& key, PadKeys& keys);
    bool holds_key() const { return held_.scan != 0; }

    int last_direction_ = -1;  // 0 to 7, counter-clockwise from right
    int last_quadrant_ = -1;   // 0 to 3, counter-clockwise from the aim
    MoveKey held_;
    double last_angle_ = 0;
    bool cooldown_ = false;
    std::uint32_t cooldown_start_ = 0;
    bool reversal_ = false;
    std::uint32_t reversal_start_ = 0;
};

}  // namespace halvrost
