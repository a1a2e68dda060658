// CRC-32 and SHA-256 against their known answers and against zlib and OpenSSL.
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <random>
#include <string_view>

#include "update/checksums.h"

namespace {

using halvrost::Bytes;
using halvrost::ByteSpan;

// Views the text's bytes without copying, so the text must outlive the span.
ByteSpan bytes_of(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

std::string sha256_of(ByteSpan data) {
    halvrost::Sha256 digest;
    digest.update(data);
    return digest.finish();
}

// Runs OpenSSL's one-shot SHA256 and turns it into lowercase hex, the same form that finish()
// returns.
std::string openssl_sha256(ByteSpan data) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(data.data(), data.size(), out);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : out) text += {hex[byte >> 4], hex[byte & 15]};
    return text;
}

// A fixed seed makes the bytes repeat from run to run; each byte is the low 8 bits of a 32-bit
// draw.
Bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(Crc32, KnownAnswers) {
    // The empty input gives CRC 0.
    EXPECT_EQ(halvrost::crc32(bytes_of("123456789")), 0xCBF43926u);
    EXPECT_EQ(halvrost::crc32({}), 0u);
}

TEST(Crc32, AgreesWithZlib) {
    // The size doubles as the seed, and 65537 reaches past 64 KiB.
    for (const std::size_t size : {1, 3, 255, 4096, 65537}) {
        const Bytes data = random_bytes(size, static_cast<std::uint32_t>(size));
        EXPECT_EQ(halvrost::crc32(data), ::crc32(0, data.data(), static_cast<uInt>(data.size()))) << size;
    }
}

TEST(Sha256, KnownAnswers) {
    struct Case {
        std::string input;
        std::string digest;
    };
    // The 56-byte input needs a second block for padding (56 + 1 + 8 > 64), and the million-byte
    // input is hashed in one update.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256_of(bytes_of(c.input)), c.digest) << c.input.size();
}

// Every length from 0 to 200 is fed in random pieces of 0 to 69 bytes, including empty updates, so
// block boundaries fall at many offsets within a piece.
TEST(Sha256, AgreesWithOpensslForEveryLengthAndSplit) {
    std::mt19937 random(7);
    const Bytes data = random_bytes(200, 1);
    for (std::size_t length = 0; length <= data.size(); ++length) {
        const ByteSpan input(data.data(), length);
        halvrost::Sha256 digest;
        for (std::size_t at = 0; at < length;) {
            const std::size_t piece = std::min<std::size_t>(random() % 70, length - at);
            digest.update(input.data() + at, piece);
            at += piece;
        }
        EXPECT_EQ(digest.finish(), openssl_sha256(input)) << length;
    }
}

// After finish, the same object hashes a fresh empty message, so nothing of "abc" carries over.
TEST(Sha256, FinishStartsANewDigest) {
    halvrost::Sha256 digest;
    digest.update(bytes_of("abc"));
    digest.finish();
    EXPECT_EQ(digest.finish(), sha256_of({}));
}

}  // namespace
