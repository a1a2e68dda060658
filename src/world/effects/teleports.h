#pragma once
// Teleports to destination eggs (teleport eggs of frame 1, numbered by their quality's low byte) and
// map switches, as processes: TeleportToEgg moves the avatar (item 1) when it runs, possibly to
// another map; BusyUntilTeleported holds player_busy until that teleport has ended; SwitchMap ends
// every process and tears the play state down before teleporting to egg 30 of the new map.
// A destination missing from the map (or a map missing from the data) puts the avatar back where
// it was and writes "No destination for this egg! (map %d, egg %u)\n" to standard error.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_position.h"

namespace halvrost {

inline constexpr std::uint16_t map_entry_egg = 30;  // where a map switch arrives; arms the autosave

// While a failed teleport puts the avatar back, no teleport runs and none holds the player busy.
// One flag for the program, set for the life of a scope.
class TeleportGuard {
public:
    TeleportGuard();
    ~TeleportGuard();
    TeleportGuard(const TeleportGuard&) = delete;
    TeleportGuard& operator=(const TeleportGuard&) = delete;

    static bool active();
    // Clears the flag whatever scopes hold it (for tests and a new game).
    static void reset();

private:
    bool was_active_;
};

class TeleportToEgg : public Process {
public:
    TeleportToEgg(World& world, std::int32_t map, std::uint16_t egg);
    void run() override;

private:
    void teleport();
    void go_back(WorldPosition from, std::int32_t from_map);

    World& world_;
    std::int32_t map_;
    std::uint16_t egg_;
};

class BusyUntilTeleported : public Process {
public:
    // Notes the World's player_busy and sets it.
    explicit BusyUntilTeleported(World& world);
    void run() override;
    // Clears player_busy unless it was set before.
    void on_terminate() override;

private:
    World& world_;
    std::uint8_t busy_before_;
};

class SwitchMap : public Process {
public:
    SwitchMap(World& world, std::int32_t map);
    void run() override;

private:
    World& world_;
    std::int32_t map_;
};

// Ends the avatar's animations and starts a TeleportToEgg (with `hold_busy`, and the guard clear,
// a BusyUntilTeleported waiting for it); the TeleportToEgg's pid.
std::uint16_t start_teleport(Kernel& kernel, World& world, std::int32_t map, std::uint16_t egg, bool hold_busy);

// start_teleport; with `stop_sounds`, every item sound slot is freed and every effect stopped.
std::uint16_t teleport_to_egg(Kernel& kernel, World& world, std::int32_t map, std::uint16_t egg, bool hold_busy,
                              bool stop_sounds);

// Starts a SwitchMap to the map; its pid.
std::uint16_t start_switch_map(Kernel& kernel, World& world, std::int32_t map);

}  // namespace halvrost
