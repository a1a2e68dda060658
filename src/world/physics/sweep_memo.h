#pragma once
// Sweeps already made through one gathering of nearby items, with their results: the trial walks
// of one choice repeat some sweeps exactly while the world stays as it is.

#include <cstdint>
#include <utility>
#include <vector>

#include "world/physics/sweep.h"
#include "world/world_position.h"

namespace halvrost {

// Everything a sweep's result depends on besides the world.
struct SweepAsked {
    std::uint16_t shape = 0, mover = 0;
    WorldPosition start, end;
    std::uint8_t flags = 0, mask = 0;
    std::uint16_t target = 0;
    bool operator==(const SweepAsked&) const = default;
};

class SweepMemo {
public:
    // The result kept for `asked`, else make() kept and returned.
    template <typename Make>
    SweepResult made(const SweepAsked& asked, Make make) {
        for (const auto& [kept_asked, result] : kept_)
            if (kept_asked == asked) return result;
        kept_.emplace_back(asked, make());
        return kept_.back().second;
    }

private:
    std::vector<std::pair<SweepAsked, SweepResult>> kept_;
};

}  // namespace halvrost
