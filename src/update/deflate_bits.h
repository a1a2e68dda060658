#pragma once
// The bit reader and canonical Huffman codes of the DEFLATE decoder. Bits come least significant
// first; codes are decoded one bit at a time (at most 15 bits), without lookup tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/bytes.h"

namespace halvrost::deflate {

inline constexpr unsigned max_code_bits = 15;
inline constexpr std::size_t max_symbols = 288;

class BitReader {
public:
    explicit BitReader(ByteSpan input) : input_(input) {}

    // The next count (at most 32) bits as a number, first bit lowest; no value when the input ends.
    std::optional<std::uint32_t> bits(unsigned count) {
        while (buffered_ < count) {
            if (position_ == input_.size()) return std::nullopt;
            buffer_ |= std::uint64_t{input_[position_++]} << buffered_;
            buffered_ += 8;
        }
        const auto value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
        drop(count);
        return value;
    }

    // Buffers as many whole bytes as fit, so that a code can be decoded from peek() without a check
    // per bit; near the end of the input fewer bits may be buffered.
    void refill() {
        while (buffered_ <= 56 && position_ < input_.size()) {
            buffer_ |= std::uint64_t{input_[position_++]} << buffered_;
            buffered_ += 8;
        }
    }
    std::uint64_t peek() const { return buffer_; }
    unsigned buffered() const { return buffered_; }
    void drop(unsigned count) {
        buffer_ >>= count;
        buffered_ -= count;
    }

    // Drops the rest of the current byte and hands buffered whole bytes back to the input, so that a
    // stored block's bytes can be taken straight from it.
    void align_to_byte() {
        drop(buffered_ % 8);
        position_ -= buffered_ / 8;
        buffer_ = 0;
        buffered_ = 0;
    }
    // After align_to_byte: the next count bytes, or no value when the input holds fewer.
    std::optional<ByteSpan> bytes(std::size_t count) {
        if (input_.size() - position_ < count) return std::nullopt;
        const ByteSpan taken = input_.subspan(position_, count);
        position_ += count;
        return taken;
    }

    std::size_t bytes_used() const { return (position_ * 8 - buffered_ + 7) / 8; }

private:
    ByteSpan input_;
    std::size_t position_ = 0;
    std::uint64_t buffer_ = 0;
    unsigned buffered_ = 0;
};

// A canonical Huffman code: how many codes each length has and the symbols in code order.
class HuffmanCode {
public:
    // Builds the code of lengths[0..count); false only when it is over-subscribed (incomplete codes
    // are accepted, and an unused code fails when decoded).
    bool build(const std::uint8_t* lengths, std::size_t count);
    // The next symbol, or -1 for an unused code or when the input ends.
    int decode(BitReader& in) const;

private:
    std::array<std::uint16_t, max_code_bits + 1> count_{};
    std::array<std::uint16_t, max_symbols> symbol_{};
};

}  // namespace halvrost::deflate
