#include <array>

#include "update/checksums.h"

namespace halvrost {

namespace {

constexpr std::uint32_t crc_polynomial = 0xEDB88320;

// Table k gives the CRC of a byte followed by k zero bytes, so that eight bytes are folded in at
// once (slicing by eight): a capture run's PNG puts several hundred kilobytes through here.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables make_crc_tables() {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? crc_polynomial ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::uint32_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    return tables;
}

constexpr CrcTables crc_tables = make_crc_tables();

std::uint32_t byte_of(std::uint32_t value, int n) { return (value >> (8 * n)) & 0xFF; }

}  // namespace

std::uint32_t crc32(ByteSpan bytes) {
    const auto& t = crc_tables;
    std::uint32_t c = 0xFFFFFFFF;
    std::size_t i = 0;
    for (; bytes.size() - i >= 8; i += 8) {
        const std::uint32_t low = c ^ read_u32(bytes, i);
        c = t[7][byte_of(low, 0)] ^ t[6][byte_of(low, 1)] ^ t[5][byte_of(low, 2)] ^ t[4][byte_of(low, 3)] ^
            t[3][bytes[i + 4]] ^ t[2][bytes[i + 5]] ^ t[1][bytes[i + 6]] ^ t[0][bytes[i + 7]];
    }
    for (; i < bytes.size(); ++i) c = t[0][(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFF;
}

}  // namespace halvrost
