#pragma once
// The groups of the item family that register_item_intrinsics binds.

#include "usecode/intrinsic_binder.h"

namespace halvrost {

// Shape numbers from here up name no shape: scripts cannot create or test them.
inline constexpr std::uint16_t script_shape_limit = 2048;

// Plain fields of items, type-flag facts of shapes and two NPC facts asked by id.
void bind_item_property_intrinsics(IntrinsicBinder& binder);
// Starting item events, emptying containers, loads, and where an item lies among containers.
void bind_item_event_intrinsics(IntrinsicBinder& binder);
// Positions, sizes, pair tests, directions, and tests at a place.
void bind_item_geometry_intrinsics(IntrinsicBinder& binder);
// Creating, destroying, the held-item stack, moves, throws and gravity.
void bind_item_movement_intrinsics(IntrinsicBinder& binder);

}  // namespace halvrost
