#pragma once
// The key test a movie uses: a PC scan code counts only when it was pressed after the movie
// started, so a key still held from the game (Enter that chose the menu entry) does not skip it.

#include <array>
#include <cstdint>
#include <functional>

namespace halvrost {

// Whether the key with this scan code is down now.
using KeyDown = std::function<bool(std::uint8_t scan_code)>;

class MovieKeys {
public:
    // Notes every key that is down at the start; those count only after they were seen released.
    explicit MovieKeys(KeyDown key_down);

    // True while the key is down and has been pressed since the start.
    bool operator()(std::uint8_t scan_code);

private:
    KeyDown key_down_;
    std::array<bool, 256> held_from_start_{};
};

}  // namespace halvrost
