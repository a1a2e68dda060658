#pragma once
// Palettes (256 x red, green, blue) and the blend data of translucent colours.
// Palette files store 6-bit components; the engine keeps 8-bit ones.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost {

using Palette = std::array<std::uint8_t, 768>;

// Bytes 0-255: per colour, the number (1-7) of the blend table it stands for, 255 for opaque.
// Bytes 256t .. 256t + 255: blend table t, indexed by the colour already in the picture.
using BlendData = std::array<std::uint8_t, 2048>;
inline constexpr std::uint8_t blend_opaque = 255;

// Whether a per-colour table number names one of the seven blend tables. Any other value (255,
// or 0 and 8-254 in damaged data) draws the colour as it is.
constexpr bool is_blend_table(std::uint8_t table) { return table >= 1 && table <= 7; }

constexpr std::uint8_t widen_component(std::uint8_t six_bit) {
    return static_cast<std::uint8_t>((six_bit << 2) | (six_bit >> 4));
}

// An 8-bit palette from the first 768 bytes of a palette file (top two bits of each ignored).
// Fails with name + ": palette must hold 768 bytes" for fewer bytes.
Palette parse_palette(ByteSpan bytes, std::string_view name);
// The file read and parsed, named by its path; or "cannot open " + path.
Palette read_palette(const std::filesystem::path& path);

// Components are taken to be 0-63; `out` may be the input.
void widen_palette(const Palette& six_bit, Palette& out);
void narrow_palette(const Palette& eight_bit, Palette& out);

// Every entry set to one colour given as 6-bit components.
void fill_palette(Palette& out, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The blend data of STATIC/XFORMPAL.DAT (bytes 256-2303 of its entry 0), from the archive's bytes.
// Fails with "XFORMPAL.DAT entry 0 too short", "XFORMPAL.DAT: bad blend table number" or the
// archive's errors, which carry `name`.
BlendData parse_xformpal(ByteSpan bytes, std::string_view name);
// The file read and parsed, named by its path; or "cannot open " + path.
BlendData read_xformpal(const std::filesystem::path& path);

}  // namespace halvrost
