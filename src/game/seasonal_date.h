#pragma once
// When the title menu shows its seasonal picture: the local date lies from 24 to 31 December.

#include <ctime>
#include <optional>

namespace halvrost {

// False for a missing date (the local time could not be worked out).
bool is_late_december(const std::optional<std::tm>& date);

}  // namespace halvrost
