#pragma once
// A bounded wait for something another thread does.

#include <chrono>
#include <functional>
#include <thread>

namespace halvrost::testing {

// Polls every 5 ms; false when `done` is still false after `limit`.
inline bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace halvrost::testing
