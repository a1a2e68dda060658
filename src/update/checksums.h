#pragma once
// The two checksums of the updater and the package formats: CRC-32 (zip, gzip, PNG chunks) and a
// streaming SHA-256 (the package digest of the release's checksum list).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/bytes.h"

namespace halvrost {

// CRC-32 of ISO-HDLC / IEEE 802.3 (reflected polynomial 0xEDB88320, start 0xFFFFFFFF, result
// complemented) over the whole span: crc32("123456789") == 0xCBF43926.
std::uint32_t crc32(ByteSpan bytes);

// SHA-256 (FIPS 180-4), fed in pieces of any size.
class Sha256 {
public:
    Sha256();
    void update(const std::uint8_t* bytes, std::size_t count);
    void update(ByteSpan bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far as 64 lower-case hexadecimal digits; the object then starts
    // a new digest.
    std::string finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pending_size_ = 0;
    std::uint64_t total_bytes_ = 0;
};

}  // namespace halvrost
