/*
 * Applies online_plan to a Game in a fixed order: the version, the forced mode, the fetcher, then
 * the update offer, which needs the executable's folder and file name.
 */
#include "game/online_start.h"

#include "game/game.h"
#include "game/online_plan.h"
#include "update/http_transfer.h"
#include "update/install_folder.h"
#include "update/update_assets.h"

namespace halvrost {

void start_online_side(Game& game, const LaunchOptions& options, const std::filesystem::path& executable,
                       OpenUrlHook open_url) {
    const OnlinePlan plan = online_plan(options, !executable.empty());
    game.set_port_version(options.port_version);
    // The forced setting is applied before start_online.
    if (plan.check_updates) game.force_online_mode(*plan.check_updates);
    if (plan.source == OnlineSource::local_folder)
        game.start_online(fetch_from_folder(options.online_folder), std::move(open_url), true);
    else if (plan.source == OnlineSource::network)
        game.start_online(fetch_over_http, std::move(open_url), false);
    if (plan.offer == UpdateOfferKind::none) return;
    const std::filesystem::path folder = executable.parent_path();
    // Only the worker-thread offer clears an earlier update first; the in-place offer skips it.
    if (plan.offer == UpdateOfferKind::worker_thread) clean_up_update(folder);
    // The last argument is true only for the local in-place offer.
    game.set_update_offer(update_hooks(options.online_folder), folder, executable.filename().string(),
                          update_asset_suffix(), plan.offer == UpdateOfferKind::local_in_place);
}

}  // namespace halvrost
