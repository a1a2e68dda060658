#include "gen/grown_cells.h"

#include <cstddef>

namespace halvrost::editor::gen {

// Grown along each row first, then down each column over the grown rows: six marks per set cell
// instead of nine.
std::vector<std::uint8_t> grown_by_one(const std::vector<std::uint8_t>& mask, std::int32_t width, std::int32_t height) {
    const std::size_t w = static_cast<std::size_t>(width) + 2, h = static_cast<std::size_t>(height) + 2;
    std::vector<std::uint8_t> across(w * static_cast<std::size_t>(height), 0);
    for (std::size_t r = 0; r < static_cast<std::size_t>(height); ++r) {
        const std::uint8_t* cells = mask.data() + static_cast<std::size_t>(width) * r;
        std::uint8_t* row = across.data() + w * r;
        for (std::size_t k = 0; k < static_cast<std::size_t>(width); ++k)
            if (cells[k]) row[k] = row[k + 1] = row[k + 2] = 1;
    }
    std::vector<std::uint8_t> grown(w * h, 0);
    for (std::size_t i = 0; i < across.size(); ++i)
        if (across[i]) grown[i] = grown[i + w] = grown[i + 2 * w] = 1;
    return grown;
}

}  // namespace halvrost::editor::gen
