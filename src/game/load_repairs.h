#pragma once
// The repairs a freshly loaded world needs because running processes are never saved: items left
// half way through a script's work get their flags, shapes and frames put right, and the scripts
// that would have been running are started again. Item flag bits as the saved game stores them.

#include <cstdint>
#include <vector>

#include "world/item.h"

namespace halvrost {

class AnimDat;
class Kernel;
class UsecodeClasses;
class World;

namespace load_flag {
inline constexpr std::uint16_t stale_0004 = 0x0004;   // left set by a script on some shapes
inline constexpr std::uint16_t mid_script = 0x1000;   // a script was working on the item
}  // namespace load_flag

// What the flag repairs collect for the later steps, each list in id order.
struct LoadRepairLists {
    struct Event {
        std::uint16_t item = 0;
        std::uint16_t event = 0;
    };
    std::vector<Event> events;          // timers and rolling balls: restart their script event
    std::vector<std::uint16_t> hover;   // hovering machines: restart their hover class
    std::vector<std::uint16_t> lasers;  // laser barriers: switched on once the camera shows them
};

// Flag and shape repairs of the loaded items (stale bit 0x0004, half-opened doors, the class-based
// sorting of free items marked mid-script, the mid-script bit of plain shapes); the lists of
// items whose scripts must start again.
LoadRepairLists repair_item_flags(World& world, const UsecodeClasses& classes);

// Restarts the scripts collected before the camera is placed: the event list, the hover list and
// the guard robots that were in view when the game was saved.
void restart_scripts_before_camera(World& world, const UsecodeClasses& classes, const LoadRepairLists& lists);

// After the camera is placed: the laser barriers now in view, the spider robots that were
// rebuilding, the dead NPCs that died mid-fall (their last death frame, with its event), and the
// NPCs saved while falling (they fall again from where they were).
void restart_after_camera(World& world, Kernel& kernel, const AnimDat& anim, const LoadRepairLists& lists);

}  // namespace halvrost
