#pragma once
// The stance key (Tab or J) of the avatar: it crouches, rises, or drops into the crouched run.

#include "world/forward.h"

namespace halvrost {

class AnimDat;

// Only while the avatar (NPC 1) is the controlled NPC. A running ready stance or weapon run (3, 48,
// 49, 56) that plays alone is replaced by 56; otherwise, when idle, a plain action gives 58, a
// run 56, and anything else 11 followed by 58.
void toggle_avatar_stance(Kernel& kernel, World& world, const AnimDat& anim);

}  // namespace halvrost
