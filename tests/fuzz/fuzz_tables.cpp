// Any bytes read as a Flex image serve as a sound archive, a weapon overlay file and an NPC type
// table: every lookup answers without failing, and what it points at lies inside the archive.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "flex_failure.h"
#include "gamedata/npc_types.h"
#include "gamedata/sound_archive.h"
#include "gamedata/weapon_overlays.h"
#include "gamedata/weapon_tables.h"

namespace {

using namespace halvrost;

void check_sounds(const FlexArchive& archive) {
    const SoundArchive sounds(archive);
    std::uint64_t name_bytes = 0;
    for (const std::string& name : sounds.names()) name_bytes += name.size();
    if (name_bytes > archive.entry(0).size()) std::abort();

    const std::uint8_t* begin = sounds.archive().bytes().data();
    const std::uint8_t* end = begin + sounds.archive().bytes().size();
    for (std::int64_t n = -1; n <= static_cast<std::int64_t>(archive.count()) + 1; ++n) {
        const SoundSample s = sounds.sample(n);
        if (!s.valid) continue;
        if (n <= 0 || s.data < begin || s.length > static_cast<std::uint64_t>(end - s.data)) std::abort();
    }
}

void check_overlays(const FlexArchive& archive) {
    const WeaponOverlays overlays(archive);
    AnimAction actions[3];
    actions[0].frames_per_direction = 3;
    actions[1].frames_per_direction = 2;
    actions[1].flags3 = anim_flag::sixteen_directions;
    actions[2].frames_per_direction = 255;
    for (AnimAction& a : actions) a.flags1 = anim_flag::weapon_overlay;

    // One weapon of each overlay class, and two without an overlay.
    const std::uint16_t weapons[] = {0, 814, 816, 908, 910, 818, 917};
    const std::uint32_t frame_indexes[] = {0, 1, 2, 254, 255, 0xFFFFFFFF};
    // Past a few dozen entries the lookups only repeat themselves, and they cost the run speed.
    const std::uint64_t last_action = std::min<std::uint64_t>(archive.count(), 32);
    for (std::uint32_t action = 0; action <= last_action; ++action)
        for (std::uint16_t weapon : weapons)
            for (const AnimAction& a : actions)
                for (std::uint32_t direction = 0; direction <= 16; ++direction)
                    for (std::uint32_t f : frame_indexes) {
                        const WeaponOverlay o = overlays.frame(weapon, action, &a, direction, f);
                        if (o.valid && (o.shape != weapon_overlay_shape(weapon) || o.shape == 0)) std::abort();
                    }
}

void check_npc_types(const FlexArchive& archive) {
    std::optional<dtable::NpcTypes> types;
    try {
        types.emplace(dtable::npc_types_from_archive(archive));
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != "DTABLE.FLX entry 0 too short") std::abort();
        return;
    }
    for (std::uint32_t n = 0; n <= 64; ++n) {
        for (std::uint32_t b = 0; b <= 142; ++b) (void)types->field(n, b);
        (void)types->max_hit_points(n);
        const int found = types->find_by_shape(types->field(n, dtable::NpcTypes::shape_offset));
        if (n < 64 && (found < 0 || found > static_cast<int>(n))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "T");
    if (!archive) return 0;
    check_sounds(*archive);
    check_overlays(*archive);
    check_npc_types(*archive);
    return 0;
}
