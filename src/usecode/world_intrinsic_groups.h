#pragma once
// The groups of the world family that register_world_intrinsics binds besides its values.

#include "usecode/intrinsic_binder.h"

namespace halvrost {

// Instant palette changes and fades.
void bind_palette_intrinsics(IntrinsicBinder& binder);

}  // namespace halvrost
