#pragma once
// The groups of the item family that register_item_intrinsics binds.

#include "usecode/intrinsic_binder.h"

namespace halvrost {

// Plain fields of items, type-flag facts of shapes and two NPC facts asked by id.
void bind_item_property_intrinsics(IntrinsicBinder& binder);
// Starting item events, and where an item lies among containers.
void bind_item_event_intrinsics(IntrinsicBinder& binder);

}  // namespace halvrost
