/*
 * Copies one shape's fixed-size row out of the damage table by shape number.
 */
#include "world/effects/damage_row.h"

#include <algorithm>

namespace halvrost {

std::optional<DamageRow> damage_row(ByteSpan table, std::uint16_t shape) {
    const std::size_t start = std::size_t{shape} * damage_row_size;
    // The size test comes first so the subtraction cannot wrap. A row ending exactly at the
    // table's end still counts.
    if (table.size() < damage_row_size || start > table.size() - damage_row_size) return std::nullopt;
    DamageRow row;
    std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(start), damage_row_size, row.bytes.begin());
    return row;
}

}  // namespace halvrost
