/*
 * Looks up weapon overlay records. frame maps the weapon to its overlay class, takes the action's
 * entry through entry, which prefers bytes given to set_entry over the archive's, and reads one
 * 4-byte record from it.
 */
#include "gamedata/weapon_overlays.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gamedata/weapon_tables.h"

namespace halvrost {

namespace {

constexpr std::uint64_t record_size = 4;

}  // namespace

WeaponOverlay WeaponOverlays::frame(std::uint16_t weapon_shape, std::uint32_t action, const AnimAction* anim_action,
                                    std::uint32_t direction, std::uint32_t frame_index) const {
    const auto overlay_class = weapon_overlay_class(weapon_shape);
    const ByteSpan entry = this->entry(action);
    if (!overlay_class || entry.empty()) return {};
    if (!anim_action || anim_action->frames_per_direction == 0 || !(anim_action->flags1 & anim_flag::weapon_overlay))
        return {};

    const std::uint64_t directions = anim_action->directions();
    // Directions other than 16 are halved: direction 6 of an 8-direction action reads slot 3.
    const std::uint64_t d = (directions == 16 ? direction : direction / 2) % 16;
    // 64-bit throughout: a large frame index must land past the entry, not wrap back into it.
    const std::uint64_t record =
        anim_action->frames_per_direction * (*overlay_class * directions + d) + std::uint64_t{frame_index};
    // Worked: 8 frames per direction, class 2, 8 directions, slot 3 and frame 5 give record 8 * 19
    // + 5 = 157, read at byte 628, which needs an entry of at least 632 bytes.
    if (record >= entry.size() / record_size) return {};

    const std::uint64_t at = record * record_size;
    return {weapon_overlay_shape(weapon_shape), read_u16(entry, at + 2), read_i8(entry, at), read_i8(entry, at + 1),
            true};
}

ByteSpan WeaponOverlays::entry(std::uint64_t n) const {
    if (n <= std::numeric_limits<std::uint32_t>::max()) {
        if (const auto found = replaced_.find(static_cast<std::uint32_t>(n)); found != replaced_.end())
            return found->second;
    }
    return archive_.entry(n);
}

void WeaponOverlays::set_entry(std::uint32_t n, Bytes bytes) {
    replaced_[n] = std::move(bytes);
    count_ = std::max<std::size_t>(count_, std::size_t{n} + 1);
}

}  // namespace halvrost
