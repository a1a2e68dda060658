/*
 * Derives the online plan: a local folder wins over the network as the source, and only a local
 * folder forces the update-check setting.
 */
#include "game/online_plan.h"

namespace halvrost {

namespace {

constexpr std::int32_t check_updates_allowed = 1;
constexpr std::int32_t check_updates_ask = -1;

}  // namespace

OnlinePlan online_plan(const LaunchOptions& options, bool executable_known) {
    OnlinePlan plan;
    const bool local = !options.online_folder.empty();
    const bool may_go_online = !options.offline && !options.capture_run();
    if (local) {
        plan.source = OnlineSource::local_folder;
        plan.check_updates = options.online_ask ? check_updates_ask : check_updates_allowed;
    } else if (may_go_online) {
        plan.source = OnlineSource::network;
    }
    // With --online-from, --offline and a known executable, the source is local_folder,
    // check_updates is 1 and the offer is local_in_place; without --offline the offer would be
    // worker_thread.
    if (executable_known && may_go_online) {
        plan.offer = UpdateOfferKind::worker_thread;
    } else if (executable_known && local) {
        plan.offer = UpdateOfferKind::local_in_place;
    }
    return plan;
}

}  // namespace halvrost
