#pragma once
// What the status bar and the hover tooltip decide without drawing: the warning about the open
// map's item count and how long messages and tooltips wait.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/overlay_canvas.h"

namespace halvrost::editor {

// Items the game's item table holds for one map.
inline constexpr std::size_t game_item_limit = 9984;
// Seconds a status message stays shown.
inline constexpr double status_seconds = 8;
// Seconds the mouse rests on an item before its tooltip shows.
inline constexpr double tooltip_delay = 0.35;

struct StatusWarning {
    std::string text;  // "  " + what + " (count / 9984)"
    OverlayColour colour;
};

// Red above the game's limit; orange above the busiest shipped map; none otherwise.
std::optional<StatusWarning> item_count_warning(std::size_t count, std::uint64_t busiest_map_records);

// The status message while it is younger than status_seconds; empty otherwise.
std::string_view shown_status(const std::string& status, double status_time, double now);

// True once the mouse has rested tooltip_delay seconds on the hovered item.
inline bool tooltip_due(double hover_time, double now) { return now - hover_time >= tooltip_delay; }

}  // namespace halvrost::editor
