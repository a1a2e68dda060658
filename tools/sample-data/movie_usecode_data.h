#pragma once
// The sample script class that starts a movie through each of the five movie intrinsics, then
// notes in a global that it went on after the movie.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost::sample {

namespace movie_script {
inline constexpr std::uint16_t class_number = 0x7F1;  // "MOVIES"; no shape has this number
inline constexpr std::string_view movie = "mva01";    // a plain name, in the case scripts write it
// Function f + 1 calls engine intrinsic `intrinsics[f]`, then sets global byte resumed_global
// to f + 1.
inline constexpr std::array<std::uint16_t, 5> intrinsics{210, 15, 147, 170, 96};
inline constexpr std::uint16_t resumed_global = 0x80;
}  // namespace movie_script

Bytes movie_script_class(std::span<const std::uint16_t> remap = {});

}  // namespace halvrost::sample
