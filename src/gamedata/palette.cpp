/*
 * Turns palette file bytes into 8-bit palettes and converts components between 6 and 8 bits. It
 * also takes the blend data from entry 0 of an XFORMPAL.DAT archive and checks its per-colour
 * table numbers before returning it.
 */
#include "gamedata/palette.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "gamedata/flex_archive.h"

namespace halvrost {

Palette parse_palette(ByteSpan bytes, std::string_view name) {
    Palette palette;
    if (bytes.size() < palette.size()) throw std::runtime_error(std::string(name) + ": palette must hold 768 bytes");
    // Masking keeps each component in 0-63 before widening: 0x41 reads as 1 and widens to 4, while
    // 63 widens to 252 | 3 = 255.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = widen_component(bytes[i] & 0x3F);
    return palette;
}

void widen_palette(const Palette& six_bit, Palette& out) {
    std::transform(six_bit.begin(), six_bit.end(), out.begin(), widen_component);
}

void narrow_palette(const Palette& eight_bit, Palette& out) {
    std::transform(eight_bit.begin(), eight_bit.end(), out.begin(),
                   [](std::uint8_t v) { return static_cast<std::uint8_t>(v >> 2); });
}

void fill_palette(Palette& out, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The 6-to-8-bit widening for 0 to 63; larger values go through the same formula, cut to
    // 8 bits, rather than being clamped.
    auto stored = [](std::uint8_t v) { return static_cast<std::uint8_t>(((v >> 4) & 3) ^ (v << 2)); };
    for (std::size_t i = 0; i < out.size(); i += 3) {
        out[i] = stored(r);
        out[i + 1] = stored(g);
        out[i + 2] = stored(b);
    }
}

BlendData parse_xformpal(ByteSpan bytes, std::string_view name) {
    const FlexArchive archive(Bytes(bytes.begin(), bytes.end()), name);
    const ByteSpan entry = archive.entry(0);
    BlendData blend;
    // Entry 0 must reach 256 + 2048 = 2304 bytes, because its first 256 bytes are skipped.
    if (entry.size() < 256 + blend.size()) throw std::runtime_error("XFORMPAL.DAT entry 0 too short");
    std::copy_n(entry.begin() + 256, blend.size(), blend.begin());
    // Only the 256 per-colour numbers are checked; the blend tables after them may hold any byte.
    for (std::size_t c = 0; c < 256; ++c)
        if (blend[c] != blend_opaque && (blend[c] < 1 || blend[c] > 7))
            throw std::runtime_error("XFORMPAL.DAT: bad blend table number");
    return blend;
}

}  // namespace halvrost
