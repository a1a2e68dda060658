#pragma once
// The pixel patterns of the marks: bullet holes, scorches, blood and casings lying on a floor, as
// screen offsets from the mark's centre, each with a colour code that picks the table recolouring
// the item's pixel under it (see mark_colour_tables.h).

#include <cstdint>
#include <vector>

namespace halvrost {

struct MarkPixel {
    std::int8_t dx = 0;  // -127..127
    std::int8_t dy = 0;  // -127..127
    std::uint8_t code = 0;  // colour code 0..11
    bool operator==(const MarkPixel&) const = default;
};

namespace mark_type {
inline constexpr std::uint8_t bullet_hole = 0;
inline constexpr std::uint8_t scorch = 1;
inline constexpr std::uint8_t blast = 2;
inline constexpr std::uint8_t splash = 3;
inline constexpr std::uint8_t drop = 4;
inline constexpr std::uint8_t pool = 5;
inline constexpr std::uint8_t brass = 6;
inline constexpr std::uint8_t shell = 7;
}  // namespace mark_type

// The pattern of a mark of `type` (0..7; other types give none). `size` is clamped per type;
// `flat` squashes it to half height for floors seen from above; `angle` (radians) turns the blood
// types 3-5. Types 6 and 7 use only the seed. Pixels come in making order, unsorted and unmerged;
// one whose offset falls outside -127..127 is left out.
std::vector<MarkPixel> generate_mark_pattern(std::uint8_t type, std::int32_t size, bool flat, std::uint32_t seed,
                                             double angle);

}  // namespace halvrost
