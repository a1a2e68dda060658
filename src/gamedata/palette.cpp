#include "gamedata/palette.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/file_io.h"
#include "gamedata/flex_archive.h"

namespace halvrost {

Palette read_palette(const std::filesystem::path& path) {
    const Bytes bytes = read_whole_file(path);
    if (bytes.size() < 768) throw std::runtime_error(path.string() + ": palette must hold 768 bytes");
    Palette palette;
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
    // Written this way so values above 63 give the same bytes as the original did.
    auto stored = [](std::uint8_t v) { return static_cast<std::uint8_t>(((v >> 4) & 3) ^ (v << 2)); };
    for (std::size_t i = 0; i < out.size(); i += 3) {
        out[i] = stored(r);
        out[i + 1] = stored(g);
        out[i + 2] = stored(b);
    }
}

BlendData read_xformpal(const std::filesystem::path& path) {
    const FlexArchive archive = FlexArchive::open(path);
    const ByteSpan entry = archive.entry(0);
    BlendData blend;
    if (entry.size() < 256 + blend.size()) throw std::runtime_error("XFORMPAL.DAT entry 0 too short");
    std::copy_n(entry.begin() + 256, blend.size(), blend.begin());
    for (std::size_t c = 0; c < 256; ++c)
        if (blend[c] != blend_opaque && (blend[c] < 1 || blend[c] > 7))
            throw std::runtime_error("XFORMPAL.DAT: bad blend table number");
    return blend;
}

}  // namespace halvrost
