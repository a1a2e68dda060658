#pragma once
// Script classes and an animation for the repairs that follow a load: classes named as the load
// repairs look them up, attached to shapes of their own, each answering the events the repairs
// raise with a script that yields at its first instruction and then waits (its process shows
// which event was raised), and a
// dead actor shape with a death action whose last frame carries the event mark.

#include <cstdint>
#include <vector>

#include "sample-data/anim_dat_data.h"
#include "sample-data/usecode_assembler.h"

namespace halvrost::sample::load_repair {

// Shapes whose class carries the name.
inline constexpr std::uint16_t timer = 1600;     // "TIMER"
inline constexpr std::uint16_t rolling = 1601;   // "ROLLB_NS"
inline constexpr std::uint16_t hover = 1602;     // "HOVER1"
inline constexpr std::uint16_t laser = 1603;     // "LAZERNS"
inline constexpr std::uint16_t keypad = 1604;    // "KEYPADNS"
inline constexpr std::uint16_t guard = 1605;     // "REB_GAR"
inline constexpr std::uint16_t plain = 1606;     // "PLAIN": a class the repairs do not know
// Classes run by name only.
inline constexpr std::uint16_t hover_class = 1607;   // "HOVER"
inline constexpr std::uint16_t spider_class = 1608;  // "HAL_SPID"
// The dead NPC: its id (its class is 2048 + id) and its shape with death action 18.
inline constexpr std::uint16_t dead_npc = 6;
inline constexpr std::uint16_t dead_actor = 1429;
inline constexpr std::uint16_t falling_dead_action = 18;
// Frame k of direction d of the death action is first_death_frame + 2 d + k; odd directions are
// mirrored and the last frame carries the event mark.
inline constexpr unsigned first_death_frame = 300;

}  // namespace halvrost::sample::load_repair

namespace halvrost::sample {

void add_load_repair_classes(std::vector<UsecodeClassEntry>& classes);
void add_load_repair_actions(SampleAnimTable& table);

}  // namespace halvrost::sample
