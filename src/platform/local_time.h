#pragma once
// The system clock read as the local calendar time.

#include <ctime>
#include <optional>

namespace halvrost {

// Now, in the local time zone; empty when the system cannot convert it.
std::optional<std::tm> local_time_now();

}  // namespace halvrost
