#pragma once
// Departures that bounce the player between them: two departures to the open map, the arrival of
// each lying in the other's range. Arriving at one sets the other off, and the player is
// teleported back and forth until a saved game is loaded. A range is the egg's trigger area in x
// and y (egg_zone) and the 48 units above and below it that the game's egg watch takes.

#include <map>

#include "editor/level_check.h"

namespace halvrost::editor {

// For each top-level departure to the open map that bounces with another, the first such other in
// list order. A departure leads to the first top-level arrival of its id in list order.
std::map<const MapItem*, const MapItem*> bouncing_departures(const std::vector<MapItem>& items, const LevelInfo& info);

}  // namespace halvrost::editor
