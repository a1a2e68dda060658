#pragma once

#include <cstdint>
#include <vector>

#include "editor/level_check.h"

namespace halvrost::editor {

// The smallest id from 1 to 255 that is not the mission start's 30 and that no arrival egg of the
// items uses, or 0 when every one is taken.
std::int32_t first_free_arrival_id(const std::vector<MapItem>& items, const LevelInfo& info);

}  // namespace halvrost::editor
