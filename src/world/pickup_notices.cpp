/*
 * Turns a picked-up item into a heads-up notice and ages notices out. post_pickup_notice maps the
 * item's shape to a text and icon, then either adds to the entry with the same icon (raising its
 * count, restoring its age) or fills the first free slot. PickupListProcess, whose on_start
 * records the current tick, lowers every live notice's age once per 60 ticks and frees it at zero.
 */
#include "world/pickup_notices.h"

#include <algorithm>
#include <limits>

#include "gamedata/languages.h"
#include "gamedata/weapon_tables.h"
#include "world/inventory/pickup_shapes.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Kernel ticks between agings, so each unit of a notice's age is one such interval.
constexpr std::uint32_t ageing_ticks = 60;

struct NoticeKind {
    const char* text = nullptr;
    std::uint8_t icon_set = 0;
    std::uint16_t icon_frame = 0;
};

// Shapes outside these cases give a null text, which post_pickup_notice drops without a notice.
NoticeKind notice_kind(const World& world, const Item& item) {
    if (item.shape == pickup_shape::keycard)
        return {translate("KEYCARD"), 5, static_cast<std::uint16_t>(item.frame + 13)};
    if (item.shape == pickup_shape::credits) return {translate("CREDITS"), 3, 13};
    switch (world.shape_family(item.shape)) {
    case family::weapon: return {weapon_name(item.shape), 3, weapon_icon_frame(item.shape)};
    case family::ammunition: return {ammo_name(item.shape), 5, ammo_icon_frame(item.shape)};
    case family::inventory_item: return {grenade_name(item.shape), 4, grenade_icon_frame(item.shape)};
    case family::usable_item: return {item_name(item.shape), 5, item_icon_frame(item.shape)};
    default: return {};
    }
}

}  // namespace

void post_pickup_notice(PickupNotices& notices, const World& world, std::uint16_t id) {
    const Item* item = world.find_item(id);
    if (!item) return;
    const NoticeKind kind = notice_kind(world, *item);
    if (!kind.text) return;
    // Notices merge by icon, not by text.
    const auto same = std::ranges::find_if(notices, [&](const PickupNotice& notice) {
        return notice.text && notice.icon_set == kind.icon_set && notice.icon_frame == kind.icon_frame;
    });
    if (same != notices.end()) {
        // A merge past the largest count would wrap it to 0, which shows no count at all.
        if (same->count < std::numeric_limits<std::uint16_t>::max()) ++same->count;
        same->age = pickup_notice_seconds;
        return;
    }
    const auto free = std::ranges::find_if(notices, [](const PickupNotice& notice) { return !notice.text; });
    // With all slots in use the new notice is dropped, not queued.
    if (free == notices.end()) return;
    std::uint16_t count = 1;
    // Credits count by their quality, so picking up 50 credits shows 50; a quality of 0 counts as
    // one.
    if (item->shape == pickup_shape::credits && item->quality != 0) count = item->quality;
    *free = {kind.text, kind.icon_set, kind.icon_frame, count, pickup_notice_seconds};
}

PickupListProcess::PickupListProcess(World& world) : world_(&world) { runs_under_modal = true; }

void PickupListProcess::on_start() { last_tick_ = kernel->tick(); }

void PickupListProcess::run() {
    const std::uint32_t now = kernel->tick();
    // The unsigned difference stays correct when the tick counter wraps.
    if (now - last_tick_ < ageing_ticks) return;
    last_tick_ = now;
    for (PickupNotice& notice : world_->pickup_notices) {
        if (!notice.text) continue;
        // An age of 4 lasts four intervals; resetting to an empty notice nulls the text and so
        // frees the slot.
        if (--notice.age <= 0) notice = PickupNotice{};
    }
}

}  // namespace halvrost
