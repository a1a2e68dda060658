/*
 * Builds the weapon-overlay file: one entry for each qualifying action of the anim table, filled
 * with the sample records.
 */
#include "sample-data/weapon_overlays_data.h"

#include <optional>
#include <vector>

#include "sample-data/flex_image.h"

namespace halvrost::sample {

OverlayRecordFields sample_overlay_record(unsigned k, unsigned d, unsigned f) {
    // For k = 2, d = 3 and f = 4, x = 8 - 3 = 5, y = 1 and frame = 2034.
    return {static_cast<int>(4 * k) - static_cast<int>(d), static_cast<int>(f) - 3,
            static_cast<std::uint16_t>(1000 * k + 10 * d + f)};
}

Bytes wpnovlay_file(const SampleAnimTable& actions) {
    std::vector<std::optional<Bytes>> entries;
    for (const auto& [key, action] : actions) {
        const auto [shape, number] = key;
        if (shape != 1 || !(action.flags1 & 0x02)) continue;
        const unsigned directions = (action.flags3 & 0x40) ? 16 : 8;
        Bytes entry;
        for (unsigned k = 0; k < 5; ++k)
            for (unsigned d = 0; d < directions; ++d)
                for (unsigned f = 0; f < action.frames_per_direction; ++f) {
                    const OverlayRecordFields r = sample_overlay_record(k, d, f);
                    // x and y are cut to a byte, so x = -3 (k 0, d 3) is written as 253.
                    append_u8(entry, static_cast<std::uint8_t>(r.x));
                    append_u8(entry, static_cast<std::uint8_t>(r.y));
                    append_u16(entry, r.frame);
                }
        // Grows the list until it reaches the action number; any skipped numbers stay empty
        // optionals.
        if (entries.size() <= number) entries.resize(number + 1);
        entries[number] = std::move(entry);
    }
    return flex_image(entries);
}

}  // namespace halvrost::sample
