#pragma once
// MouseControl: the player steers the controlled NPC with the mouse. Horizontal motion turns it (made
// up Left and Right keys), the right button walks it (a made-up Up key) and a right double click
// readies the weapon; the left button fires (a made-up Space key). During the item search a left
// press takes the current entry; in the hack-mover mode the left button drags items about the map.
// Made-up keys go to the key sink (the combat control) like real ones.

#include <cstdint>
#include <functional>
#include <utility>

#include "world/forward.h"
#include "world/player/game_key_event.h"
#include "world/player/mouse_input.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;
class KeyInput;

class MouseControl {
public:
    using KeySink = std::function<void(const GameKeyEvent&)>;
    // The item drawn at a point of the 640 x 480 screen, 0 for none.
    using Pick = std::function<std::uint16_t(std::int32_t x, std::int32_t y)>;
    // The screen origin of the view in world screen coordinates.
    using ViewOrigin = std::function<std::pair<std::int32_t, std::int32_t>()>;
    struct Screen {
        Pick pick;
        ViewOrigin view_origin;
    };

    MouseControl(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys, KeySink key_sink,
                 Screen screen);

    // True asks the shell to put the pointer back at (320, 200): motion while steering.
    bool handle_event(const MouseEvent& event);
    // Repeats a held button's action: the walk of the right button, the fire of the left.
    void continue_action();
    // Ends, as its release would have, the hold of a button that is no longer among `buttons_held`
    // (bit 0 left, bit 1 right): its release went to a screen or was dropped, and the walk or the
    // fire would otherwise go on for ever.
    void end_released_holds(std::uint16_t buttons_held);
    // The world point at which the dragged item stands with the pointer at screen (x, y): on the
    // floor, or on the item under the pointer (at most at height 250); x and y in 0..65535.
    WorldPosition drop_point(std::int32_t x, std::int32_t y) const;

    bool dragging() const { return dragging_; }

private:
    bool motion(const MouseEvent& event);
    void left_button(const MouseEvent& event);
    void right_button(const MouseEvent& event);
    void start_drag(std::int32_t x, std::int32_t y);
    void send_key(std::uint8_t scan, bool down, std::uint16_t modifiers) const;
    void send_fire(bool down) const;
    void drag_to(std::int32_t x, std::int32_t y);
    void end_drag();
    void ready_or_lower();
    std::uint16_t start(std::uint16_t act, std::uint32_t cap) const;
    bool avatar_busy() const;

    Kernel* kernel_;
    World* world_;
    const AnimDat* anim_;
    const KeyInput* keys_;
    KeySink key_sink_;
    Screen screen_;

    bool right_held_ = false;
    bool left_held_ = false;
    bool dragging_ = false;
    std::uint16_t dragged_item_ = 0;
    std::int32_t grab_x_ = 0, grab_y_ = 0;
    std::int32_t last_drag_x_ = -1, last_drag_y_ = -1;
};

}  // namespace halvrost
