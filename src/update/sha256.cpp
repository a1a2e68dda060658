/*
 * Computes SHA-256 digests incrementally. update() accepts bytes in any split, keeps a partial
 * 64-byte block in pending_, and passes each full block to compress(), which mixes it into the
 * eight-word state_. finish() appends the padding and the bit length, compresses the last one or
 * two blocks, and writes state_ as 64 lower-case hex digits. total_bytes_, pending_ and
 * pending_size_ carry over between update() calls and are read by finish(), so all updates must
 * come before finish(). finish() then resets the object to a fresh hasher.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include "update/checksums.h"

namespace halvrost {

namespace {

// Starting state of every digest. The constructor copies it into state_, and the reset at the end
// of finish restores it.
constexpr std::array<std::uint32_t, 8> initial_hash = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// One constant per round, indexed by the round number 0 to 63 in compress.
constexpr std::array<std::uint32_t, 64> round_constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::size_t block_size = 64;
constexpr std::size_t length_field_size = 8;  // the message length in bits, big-endian, ends the padding

std::uint32_t load_big_endian(const std::uint8_t* p) {
    // Reads four bytes as one word with the first byte most significant. Example: bytes 01 02 03
    // 04 give 0x01020304.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

Sha256::Sha256() : state_(initial_hash) {}

void Sha256::compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w;
    for (std::size_t i = 0; i < 16; ++i) w[i] = load_big_endian(block + 4 * i);
    // Each later schedule word combines four earlier ones: w[i-15] and w[i-2] through rotations
    // and shifts, w[i-16] and w[i-7] unchanged. Every addition wraps modulo 2^32.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on a copy so that the block's result can be added to the state afterwards.
    std::array<std::uint32_t, 8> v = state_;
    // Eight rounds per pass with the working variables renamed instead of shifted.
    for (std::size_t i = 0; i < 64; i += 8)
        for (std::size_t r = 0; r < 8; ++r) {
            // The index arithmetic gives round r's roles. At r = 0, a is v[0] and h is v[7]; at r
            // = 1, a is v[7], the slot that was just rewritten with the new a. After 8 rounds
            // every role is back in its starting slot, which is why the outer loop steps by 8.
            const std::uint32_t a = v[(8 - r) % 8], b = v[(9 - r) % 8], c = v[(10 - r) % 8];
            const std::uint32_t e = v[(12 - r) % 8], f = v[(13 - r) % 8], g = v[(14 - r) % 8];
            std::uint32_t& d = v[(11 - r) % 8];
            std::uint32_t& h = v[(15 - r) % 8];
            const std::uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) +
                                     ((e & f) ^ (~e & g)) + round_constants[i + r] + w[i + r];
            // d becomes the new e, and h, written last, becomes the new a. Both writes use the old
            // values, because a to c and e to g were copied beforehand.
            d += t1;
            h = t1 + (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) | (c & (a | b)));
        }
    for (std::size_t i = 0; i < 8; ++i) state_[i] += v[i];
}

void Sha256::update(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0) return;
    total_bytes_ += count;
    // Tops up a partly filled block first. Example: with 60 bytes pending and 10 new, 4 bytes
    // complete the block, which is compressed, and the other 6 continue below.
    if (pending_size_ > 0) {
        const std::size_t take = std::min(count, block_size - pending_size_);
        std::memcpy(pending_.data() + pending_size_, bytes, take);
        pending_size_ += take;
        bytes += take;
        count -= take;
        if (pending_size_ < block_size) return;
        compress(pending_.data());
        pending_size_ = 0;
    }
    // Full blocks are compressed directly from the caller's buffer without copying.
    for (; count >= block_size; bytes += block_size, count -= block_size) compress(bytes);
    if (count > 0) std::memcpy(pending_.data(), bytes, count);
    // Leaves 0 to 63 bytes pending, so finish always has room for the 0x80 byte.
    pending_size_ = count;
}

std::string Sha256::finish() {
    const std::uint64_t bit_length = total_bytes_ * 8;
    pending_[pending_size_++] = 0x80;
    // The 8-byte length must end a block. If the 0x80 byte leaves more than 56 bytes used, the
    // rest of this block is zeroed and compressed, and the length goes into an extra padding
    // block. Example: 55 pending bytes plus 0x80 make 56 and fit; 56 pending bytes make 57 and
    // need the extra block.
    if (pending_size_ > block_size - length_field_size) {
        std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(pending_size_), pending_.end(), 0);
        compress(pending_.data());
        pending_size_ = 0;
    }
    std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(pending_size_), pending_.end(), 0);
    // Stores the bit length big-endian in the last 8 bytes; i = 0 puts the lowest byte at index
    // 63.
    for (std::size_t i = 0; i < length_field_size; ++i)
        pending_[block_size - 1 - i] = static_cast<std::uint8_t>(bit_length >> (8 * i));
    compress(pending_.data());

    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string digest;
    digest.reserve(64);
    // Each state word becomes 8 hex digits, most significant first, so the 8 words give 64 digits.
    for (const std::uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) digest += hex_digits[(word >> shift) & 0xF];
    *this = Sha256();
    return digest;
}

}  // namespace halvrost
