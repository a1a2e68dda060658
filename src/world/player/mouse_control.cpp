/*
 * Turns mouse events into the same GameKeyEvents the keyboard makes and sends them through the key
 * sink; in the hack-mover mode it moves items in the world directly. handle_event dispatches on
 * the event kind. The button handlers set right_held_ and left_held_, and continue_action, called
 * from motion and from outside, keeps sending the walk and fire keys while those flags stay set.
 * end_released_holds clears holds whose release never came. A drag runs start_drag, then drag_to
 * on each motion, then end_drag on release, sharing dragged_item_ and the last placed pointer
 * point.
 */
#include "world/player/mouse_control.h"

#include <algorithm>
#include <cstdlib>

#include "world/anim/action_numbers.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/npc_combat.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"
#include "world/player/key_input.h"
#include "world/player/key_modifiers.h"
#include "world/player/movement_control.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The pointer x that means no turn; motion answers true so that the shell puts the pointer back
// here.
constexpr std::int32_t pointer_centre_x = 320;
constexpr std::uint8_t scan_up = 0x48, scan_left = 0x4B, scan_right = 0x4D, scan_space = 0x39;
constexpr std::uint8_t space_character = 32;
constexpr std::uint16_t crouched_lower = 41;
constexpr std::int32_t max_mouse_speed = 3;
constexpr std::uint16_t left_button_bit = 1, right_button_bit = 2;

// How far a turn's amount is shifted down: less outside the move actions, so that aiming turns
// faster than walking.
std::int32_t turn_shift(std::int32_t mouse_speed, bool outside_moves) {
    // The speed comes from the configuration file; the options menu's range keeps the shift sane.
    const std::int32_t speed = std::clamp(mouse_speed, 0, max_mouse_speed);
    // With speed clamped to 0..3, s is 0..3 outside the move actions and 1..7 inside. For example,
    // speed 1 gives shifts 2 and 5, so a pointer 64 pixels off centre turns by 16 or by 2.
    const std::int32_t s = outside_moves ? 3 - speed : 7 - 2 * speed;
    return ((s % 32) + 32) % 32;
}

}  // namespace

MouseControl::MouseControl(Kernel& kernel, World& world, const AnimDat& anim, const KeyInput& keys,
                           KeySink key_sink, Screen screen)
    : kernel_(&kernel),
      world_(&world),
      anim_(&anim),
      keys_(&keys),
      key_sink_(std::move(key_sink)),
      screen_(std::move(screen)) {}

bool MouseControl::handle_event(const MouseEvent& event) {
    switch (event.control_kind()) {
    case mouse_kind::left: left_button(event); return false;
    case mouse_kind::right: right_button(event); return false;
    case mouse_kind::motion: return motion(event);
    default: return false;
    }
}

bool MouseControl::motion(const MouseEvent& event) {
    World& world = *world_;
    // With the hack mover or the item search the pointer moves freely.
    const bool free_pointer = world.cheats.hack_mover || world.search_active;
    // c is how far the pointer is left of centre: positive on the left, negative on the right. A
    // free pointer never turns.
    const std::int32_t c = free_pointer ? 0 : pointer_centre_x - event.x;
    // While the player is busy nothing steers, but a pointer that isn't free is still asked back
    // to the centre.
    if (world.player_busy) return !free_pointer;
    const bool outside = npc_outside_move_actions(world, world.controlled_npc);
    // For example, x 300 gives c 20, and with shift 2 the amount is 5.
    world.mouse_turn_amount = std::abs(c) >> turn_shift(world.mouse_speed, outside);
    if (world.mouse_turn_amount != 0) {
        // input_mode is 1 only while the made-up key is sent, so a handler that the sink reaches
        // synchronously sees it; the movement control's turn_running paces turns by it.
        world.input_mode = 1;
        // c is nonzero here, so c < 1 means the pointer is right of centre, which sends the Right
        // key down.
        send_key(c < 1 ? scan_right : scan_left, true, keys_->modifiers());
        world.input_mode = 0;
    }
    // Motion also keeps the held buttons' actions going, or moves the dragged item to the new
    // point.
    if (right_held_ || left_held_)
        continue_action();
    else if (dragging_ && world.cheats.hack_mover)
        drag_to(event.x, event.y);
    return !free_pointer;
}

bool MouseControl::avatar_busy() const {
    // Only the avatar's busy flag blocks the buttons; another controlled NPC never counts as busy
    // here.
    return world_->controlled_npc == item_id::player && world_->player_busy;
}

void MouseControl::left_button(const MouseEvent& event) {
    World& world = *world_;
    // During the item search a left press only takes the current entry; releases and double clicks
    // do nothing.
    if (world.search_active) {
        if (event.type == mouse_event_type::press) world.take_search_item();
        return;
    }
    if (avatar_busy()) return;
    // A release ends a drag if there is one; otherwise it ends the firing with a Space release.
    if (event.type == mouse_event_type::release) {
        if (dragging_) {
            end_drag();
        } else if (left_held_) {
            send_fire(false);
            left_held_ = false;
        }
        return;
    }
    // Any event that is not a release, a double click included, is handled as a press.
    if (!world.cheats.hack_mover) {
        left_held_ = true;
        continue_action();
    } else if (!right_held_ && !left_held_ && !dragging_) {
        start_drag(event.x, event.y);
    }
}

void MouseControl::start_drag(std::int32_t x, std::int32_t y) {
    World& world = *world_;
    const Item* item = world.find_item(screen_.pick ? screen_.pick(x, y) : 0);
    if (!item) return;
    const auto [ox, oy] = screen_.view_origin ? screen_.view_origin() : std::pair<std::int32_t, std::int32_t>{};
    // The coordinates are read as unsigned 16-bit values before the screen projection.
    const std::int32_t ux = static_cast<std::uint16_t>(item->x), uy = static_cast<std::uint16_t>(item->y);
    // The grab point is the pointer's offset from the item's projected point (x/2 - y/2, x/4 + y/4
    // - z) in view coordinates. For example, an item at (200, 100, 0), origin (0, 0) and pointer
    // (60, 80) give a grab of (10, 5).
    grab_x_ = x + ox - (ux / 2 - uy / 2);
    grab_y_ = y + oy - (ux / 4 + uy / 4 - item->z);
    // -1 means no drag_to has placed the item yet; end_drag tries a stack merge only after one
    // has.
    last_drag_x_ = last_drag_y_ = -1;
    dragged_item_ = item->id;
    release_supported_items(*kernel_, world, dragged_item_);
    dragging_ = true;
    // Places the item under the pointer at once.
    drag_to(x, y);
}

void MouseControl::right_button(const MouseEvent& event) {
    if (world_->search_active) return;
    if (event.type == mouse_event_type::release) {
        // A release with no hold, for example after end_released_holds, sends nothing.
        if (!right_held_) return;
        right_held_ = false;
        send_key(scan_up, false, keys_->modifiers());
        return;
    }
    // This check comes after the release path, so a release still ends the walk while the avatar
    // is busy.
    if (avatar_busy()) return;
    const std::uint16_t npc = world_->controlled_npc;
    if (event.type == mouse_event_type::press) {
        right_held_ = true;
        // Outside the move actions a right press first starts the weapon lowering, then goes on to
        // walk.
        if (npc_outside_move_actions(*world_, npc)) ready_or_lower();
        continue_action();
    } else if (event.type == mouse_event_type::double_click && !kernel_->is_animating(npc)) {
        if (npc_outside_move_actions(*world_, npc))
            ready_or_lower();
        else
            start(action::ready_weapon, 0);
    }
}

// Lowers the weapon (rising first when crouched).
void MouseControl::ready_or_lower() {
    if (world_->npc_crouched(world_->controlled_npc)) start(crouched_lower, 0);
    start(action::unready_weapon, 1);
}

void MouseControl::continue_action() {
    if (avatar_busy() || world_->search_active) return;
    const std::uint16_t npc = world_->controlled_npc;
    // The Up key goes out only when no animation plays and start_stance_anim returns 0.
    if (right_held_ && !kernel_->is_animating(npc)) {
        const std::uint32_t facing = world_->npc_direction(npc) & 15u;
        if (start_stance_anim(*kernel_, *world_, *anim_, npc, facing, false, false) == 0) {
            const bool outside = npc_outside_move_actions(*world_, npc);
            // Outside the move actions the Up key carries left Alt alone, so the movement rules
            // take their Alt branch (role 15); otherwise the keyboard's current modifiers pass
            // through.
            send_key(scan_up, true, outside ? key_mod::left_alt : keys_->modifiers());
        }
    }
    // Fire is sent again on every call while the left button is held.
    if (left_held_) send_fire(true);
}

void MouseControl::end_released_holds(std::uint16_t buttons_held) {
    // buttons_held uses the MouseEvent bit layout.
    if (right_held_ && (buttons_held & right_button_bit) == 0) {
        right_held_ = false;
        send_key(scan_up, false, keys_->modifiers());
    }
    if (left_held_ && (buttons_held & left_button_bit) == 0) {
        send_fire(false);
        left_held_ = false;
    }
}

void MouseControl::send_key(std::uint8_t scan, bool down, std::uint16_t modifiers) const {
    if (!key_sink_) return;
    // Every made-up key is in the extended bank with repeat 1, so the movement rules treat each
    // one as a first press.
    key_sink_(GameKeyEvent{.character = 0, .scan = scan, .modifiers = modifiers, .frame = 0,
                           .down = static_cast<std::uint8_t>(down), .extended = 1, .repeat = 1});
}

void MouseControl::send_fire(bool down) const {
    // No fire key, press or release, goes out while the controlled NPC animates.
    if (!key_sink_ || kernel_->is_animating(world_->controlled_npc)) return;
    key_sink_(GameKeyEvent{.character = space_character, .scan = scan_space, .modifiers = 0, .frame = 0,
                           .down = static_cast<std::uint8_t>(down), .extended = 0, .repeat = 1});
}

void MouseControl::drag_to(std::int32_t x, std::int32_t y) {
    World& world = *world_;
    const Item* item = world.find_item(dragged_item_);
    if (!item) return;
    const std::uint16_t shape = item->shape;
    // The item is taken up before the drop point is worked out, then either placed there or
    // dropped again.
    world.take_item(dragged_item_);
    const WorldPosition at = drop_point(x, y);
    // When the shape can't stand at that point, the last drag point stays as it was.
    if (!world.can_stand_at(shape, at)) {
        world.drop_held();
        return;
    }
    world.place_held(at.x, at.y, at.z);
    last_drag_x_ = x;
    last_drag_y_ = y;
}

void MouseControl::end_drag() {
    World& world = *world_;
    const std::uint16_t id = dragged_item_;
    // The drag state is cleared first, so end_drag leaves no drag on any path.
    dragged_item_ = 0;
    dragging_ = false;
    const Item* item = world.find_item(id);
    const unsigned family = item ? world.shape_family(item->shape) : 0;
    // Only stack shapes try to merge, and only after at least one placement; the merge target is
    // whatever is picked at the last placed point.
    if (item && (family == family::stack || family == family::framed_stack) && last_drag_x_ != -1) {
        const std::uint16_t shape = item->shape;
        world.take_item(id);
        const Item* under = world.find_item(screen_.pick ? screen_.pick(last_drag_x_, last_drag_y_) : 0);
        // The merge needs a different item of the same shape; the dragged item is placed at that
        // item's position and then merged with it.
        if (under && under->id != id && under->shape == shape) {
            const WorldPosition at = world.world_position(*under);
            const std::uint16_t other = under->id;
            world.place_held(at.x, at.y, at.z);
            world.merge_stacks(id, other);
        } else {
            world.drop_held();
        }
    }
    // An item that is still found and not contained is passed to fall_if_unsupported.
    if (const Item* left = world.find_item(id); left && !left->has(item_flag::contained))
        fall_if_unsupported(*kernel_, world, id);
}

std::uint16_t MouseControl::start(std::uint16_t act, std::uint32_t cap) const {
    return start_actor_anim(*kernel_, *world_, *anim_,
                            {.item = world_->controlled_npc, .action = act, .direction = 16, .queue_cap = cap});
}

}  // namespace halvrost
