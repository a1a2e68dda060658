/*
 * Reads the system clock and converts it with the thread-safe localtime_r, giving nothing when the
 * conversion fails.
 */
#include "platform/local_time.h"

namespace halvrost {

std::optional<std::tm> local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::nullopt;
    return local;
}

}  // namespace halvrost
