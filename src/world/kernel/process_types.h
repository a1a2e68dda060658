#pragma once
// Process type numbers by which scripts and the world find and end processes.

#include <cstdint>

namespace halvrost::process_type {

inline constexpr std::uint16_t none = 0;  // processes nobody looks up by type
inline constexpr std::uint16_t any = 12;  // wildcard of Kernel::count_processes and kill_processes
inline constexpr std::uint16_t actor_anim = 240;
inline constexpr std::uint16_t release = 241;
inline constexpr std::uint16_t gravity = 515;
inline constexpr std::uint16_t pathfinder = 516;
inline constexpr std::uint16_t palette_fader = 518;
inline constexpr std::uint16_t egg_hatcher = 527;
inline constexpr std::uint16_t combat_control = 583;
inline constexpr std::uint16_t palette_cycle = 584;
inline constexpr std::uint16_t sprite = 585;
inline constexpr std::uint16_t projectile = 592;
inline constexpr std::uint16_t charger = 596;
inline constexpr std::uint16_t walk = 597;
inline constexpr std::uint16_t loiter = 599;
inline constexpr std::uint16_t stand = 600;
inline constexpr std::uint16_t attack = 601;
inline constexpr std::uint16_t guard = 606;
inline constexpr std::uint16_t surrender = 607;
inline constexpr std::uint16_t auto_firer = 608;
inline constexpr std::uint16_t death_silence = 609;

}  // namespace halvrost::process_type
