/*
 * Wraps a key-down test so that keys held when the movie begins are ignored until they are first
 * seen up. The constructor samples all 256 scan codes once.
 */
#include "audio/movie/movie_keys.h"

#include <utility>

namespace halvrost {

MovieKeys::MovieKeys(KeyDown key_down) : key_down_(std::move(key_down)) {
    for (std::size_t code = 0; code < held_from_start_.size(); ++code)
        held_from_start_[code] = key_down_(static_cast<std::uint8_t>(code));
}

bool MovieKeys::operator()(std::uint8_t scan_code) {
    const bool down = key_down_(scan_code);
    // Once a key reads up, its held mark is cleared, so its next press counts.
    if (!down) held_from_start_[scan_code] = false;
    return down && !held_from_start_[scan_code];
}

}  // namespace halvrost
