#include "update/deflate_bits.h"

namespace halvrost::deflate {

bool HuffmanCode::build(const std::uint8_t* lengths, std::size_t count) {
    count_.fill(0);
    for (std::size_t symbol = 0; symbol < count; ++symbol) ++count_[lengths[symbol]];
    int left = 1;  // codes of the current length still free
    for (unsigned length = 1; length <= max_code_bits; ++length) {
        left = left * 2 - count_[length];
        if (left < 0) return false;
    }
    std::array<std::uint16_t, max_code_bits + 2> offsets{};
    for (unsigned length = 1; length <= max_code_bits; ++length)
        offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + count_[length]);
    for (std::size_t symbol = 0; symbol < count; ++symbol)
        if (lengths[symbol] != 0) symbol_[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
    return true;
}

int HuffmanCode::decode(BitReader& in) const {
    in.refill();
    std::uint64_t bits = in.peek();
    const unsigned available = in.buffered();
    int code = 0;   // the bits read so far, first bit highest
    int first = 0;  // the first code of the current length
    int index = 0;  // where the current length's symbols start
    for (unsigned length = 1; length <= max_code_bits && length <= available; ++length) {
        code |= static_cast<int>(bits & 1);
        bits >>= 1;
        const int count = count_[length];
        if (code - first < count) {
            in.drop(length);
            return symbol_[static_cast<std::size_t>(index + code - first)];
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

}  // namespace halvrost::deflate
