#pragma once
// Script classes that act on the world, for the sample script archive: the classes that items,
// trigger eggs and NPCs run, classes found by name, and a class lacking its event.

#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/usecode_assembler.h"

namespace halvrost::sample {

// Class numbers of the sample archive.
namespace world_class {
inline constexpr std::uint16_t usable_shape = 7;     // the sample family-13 shape
// Shapes of items that the sample maps hold and a player can use.
inline constexpr std::uint16_t switch_shape = 33;    // the services map's switch
inline constexpr std::uint16_t inventory_shape = 6;  // in the first map's chest and monster egg
inline constexpr std::uint16_t keycard_shape = 273;  // in the services map's chest
inline constexpr std::uint16_t unnamed = 0x12;       // found as "class_0012"
inline constexpr std::uint16_t no_event = 0x13;      // "NOEVENT": function 2 only
inline constexpr std::uint16_t camera_co = 0x14;     // "CAMERACO": function 1 sweeps to the avatar
inline constexpr std::uint16_t camera_ns = 0x15;     // "CAMERANS", the same
inline constexpr std::uint16_t camera_ew = 0x16;     // "CAMERAEW", the same
inline constexpr std::uint16_t npc_death = 0x20;     // "NPCDEATH"
inline constexpr std::uint16_t trigger_egg = 0x901;  // trigger eggs of quality 1
inline constexpr std::uint16_t trigger = 0xA00;      // "TRIGGER"
inline constexpr std::uint16_t npc = 2048 + 5;       // NPC 5
}  // namespace world_class

// The data number that the edition's remap table turns into the engine number (the number
// itself without a table).
std::uint16_t data_intrinsic_number(std::span<const std::uint16_t> remap, std::uint16_t engine);

// Function 1 adds 1 to the frame of the item the script runs for (intrinsics 1 and 2).
Bytes frame_step_class(std::span<const std::uint16_t> remap = {});

// Function 1 stores in globals 0-1 the result of intrinsic 68 (the sweep from the item the script
// runs for to the avatar), which camera classes get only for items on the screen.
Bytes camera_class(std::span<const std::uint16_t> remap = {});

// EUSECODE.FLX of the sample data set: SMOKE as class 0 and the world classes (more than 2,050
// entries, most of them absent).
Bytes sample_world_usecode_archive(std::span<const std::uint16_t> remap = {});

// Grows the class list to hold the world classes above: the classes of the usable shapes, the trigger
// egg, NPC 5, NPCDEATH, TRIGGER and the unnamed class have the frame-step function, the three
// camera classes the camera function; TERMINAL, KEYPAD and SHOP, the classes of the items that open
// the screens (screen_usecode_data.h); and
// ARMEGG, the effect rooms' arming egg (armed_arrival_data.h).
void add_world_usecode_classes(std::vector<UsecodeClassEntry>& classes, std::span<const std::uint16_t> remap = {});

}  // namespace halvrost::sample
