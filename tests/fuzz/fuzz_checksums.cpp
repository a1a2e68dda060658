// SHA-256 fed in pieces chosen by the input, against OpenSSL over the whole input, and CRC-32 against
// zlib.
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "update/checksums.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const halvrost::ByteSpan input(data, size);
    if (halvrost::crc32(input) != ::crc32(0, data, static_cast<uInt>(size))) std::abort();

    // The first byte of each piece also sets its length (1 to 130 bytes).
    halvrost::Sha256 digest;
    for (std::size_t at = 0; at < size;) {
        const std::size_t piece = std::min<std::size_t>(std::max(data[at] % 131, 1), size - at);
        digest.update(data + at, piece);
        at += piece;
    }
    unsigned char expected[SHA256_DIGEST_LENGTH];
    SHA256(data, size, expected);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : expected) text += {hex[byte >> 4], hex[byte & 15]};
    if (digest.finish() != text) std::abort();
    return 0;
}
