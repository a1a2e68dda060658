#pragma once
// The smoke table: the weapon and machine sprites over which smoke cycles, by shape and frames,
// with the kind of smoke and, for guns, how many frames back the muzzle's flash is found.

#include <cstdint>

namespace halvrost {

struct SmokeRow {
    std::uint16_t shape = 0;
    std::uint32_t frames = 0;  // bit f: the row applies to frame f
    std::uint8_t kind = 0;     // 0 to 4
    std::uint8_t muzzle_offset = 0;  // 0: no muzzle
};

// The first row of the shape whose frames include the frame; none for frames of 32 and above.
const SmokeRow* find_smoke_row(std::uint16_t shape, std::uint32_t frame);

// The number of rows (110).
std::size_t smoke_row_count();

}  // namespace halvrost
