#pragma once
// What the program entry sets up for the release check, the news and the update offer, from the
// launch options. Capture runs and --offline never go on the network by themselves; a local
// online folder (--online-from) always stands in for it.

#include <cstdint>
#include <optional>

#include "game/launch_options.h"

namespace halvrost {

enum class OnlineSource : std::uint8_t {
    none,          // the Game starts no online model
    local_folder,  // answers come from the files of --online-from
    network,
};

enum class UpdateOfferKind : std::uint8_t {
    none,
    // clean_up_update on the executable's folder first; the update from the menu runs on a worker
    // thread, from the local folder when one is given, else over the network
    worker_thread,
    // from the local folder, on the calling thread, without the clean-up
    local_in_place,
};

struct OnlinePlan {
    OnlineSource source = OnlineSource::none;
    // The update-check setting the run forces: 1 (allowed), or -1 (ask) with --online-ask; only
    // with a local online folder.
    std::optional<std::int32_t> check_updates;
    UpdateOfferKind offer = UpdateOfferKind::none;

    bool operator==(const OnlinePlan&) const = default;
};

// `executable_known`: the program's own path could be found (no update offer without it).
OnlinePlan online_plan(const LaunchOptions& options, bool executable_known);

}  // namespace halvrost
