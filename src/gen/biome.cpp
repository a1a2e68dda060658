/*
 * Formats a biome as one line of text: its floor shape, the wall shape at the last size index of
 * each orientation, and then its first few maps.
 */
#include "gen/biome.h"

#include <algorithm>
#include <cstdio>

namespace halvrost::editor::gen {

namespace {
constexpr int longest = wall_sizes - 1;
}  // namespace

std::string Biome::describe() const {
    char text[64];
    std::snprintf(text, sizeof text, "floor 0x%03X, walls 0x%03X / 0x%03X", unsigned{floor.shape},
                  unsigned{walls[0][longest].shape}, unsigned{walls[1][longest].shape});
    std::string line = text;
    if (maps.empty()) return line;
    line += " (maps";
    // At most described_biome_maps entries are listed, so a biome with six maps shows only maps[0]
    // to maps[3].
    for (std::size_t i = 0; i < std::min(maps.size(), described_biome_maps); ++i) line += " " + std::to_string(maps[i]);
    return line + ")";
}

}  // namespace halvrost::editor::gen
