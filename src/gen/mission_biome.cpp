/*
 * Picks the biome for a mission. It first counts how often each shape appears among the chosen
 * pieces' items, then scores every biome by the counts of its floor and wall shapes.
 */
#include "gen/mission_biome.h"

#include <map>

namespace halvrost::editor::gen {

std::int32_t choose_biome(const std::vector<Biome>& biomes, const std::vector<const RoomPiece*>& pieces) {
    std::map<std::uint16_t, std::int64_t> count;
    for (const RoomPiece* piece : pieces)
        for (const MapItem& item : piece->items) ++count[item.shape];
    const auto of = [&](std::uint16_t shape) {
        const auto found = count.find(shape);
        return found == count.end() ? 0 : found->second;
    };
    std::int32_t chosen = 0;
    std::int64_t best = -1;
    for (std::size_t b = 0; b < biomes.size(); ++b) {
        std::int64_t score = 0;
        for (const Piece& floor : biomes[b].floors) score += of(floor.shape);
        for (const WallSet* set : {&biomes[b].walls, &biomes[b].far_walls})
            for (const auto& orientation : *set)
                for (const Piece& wall : orientation)
                    if (wall.shape != 0) score += of(wall.shape);
        // The strict comparison keeps the first biome on a tie. Because best starts at -1, biome 0
        // wins when every biome scores 0.
        if (score > best) {
            best = score;
            chosen = static_cast<std::int32_t>(b);
        }
    }
    return chosen;
}

}  // namespace halvrost::editor::gen
