/*
 * Answers whether a world point falls on a piece's region and formats the piece's counts as one
 * report line, reading only fields the piece already holds.
 */
#include "gen/room_piece.h"

#include <cstdio>

namespace halvrost::editor::gen {

bool RoomPiece::covers(std::int32_t x, std::int32_t y) const {
    // Points below x0 or y0 are rejected before dividing, since truncation toward zero would put x
    // = x0 - 5 in column 0. Each cell spans 16 units: with x0 = 100, x = 140 lands in column 2.
    if (x < x0 || y < y0) return false;
    const std::int32_t column = (x - x0) / 16;
    const std::int32_t row = (y - y0) / 16;
    return column < width && row < height &&
           cells[static_cast<std::size_t>(column) + static_cast<std::size_t>(width) * static_cast<std::size_t>(row)];
}

std::string RoomPiece::describe() const {
    char line[256];
    std::snprintf(line, sizeof line, "map %d (%d..%d, %d..%d, z %d) %d x %d, %zu openings, %d NPCs, %zu items", map, x0,
                  x1, y0, y1, z, x1 - x0, y1 - y0, openings.size(), npcs, items.size());
    std::string text = line;
    // Shares of the border in whole percent, truncated, and 0 for a piece with no border rather
    // than a division by zero: 3 open of 7 gives 42.
    const auto percent = [&](std::int32_t n) { return border == 0 ? 0 : n * 100 / border; };
    text += ", open border " + std::to_string(percent(open_border)) + "% (railings " +
            std::to_string(percent(railings)) + "%), furniture " + std::to_string(furniture);
    static constexpr const char* category_names[] = {"storage", "office", "machines", "security"};
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i] != 0) text += std::string(", ") + category_names[i] + " " + std::to_string(categories[i]);
    const auto count = [&](const char* label, std::int32_t n, const char* unit = "") {
        if (n != 0) text += std::string(", ") + label + " " + std::to_string(n) + unit;
    };
    count("floor past its walls", floor_past_walls);
    count("cells with no floor", no_floor);
    count("squared", squared, "%");
    count("cameras", cameras);
    count("alarm boxes", alarm_boxes);
    count("guns", guns);
    count("lasers", lasers);
    return text;
}

}  // namespace halvrost::editor::gen
