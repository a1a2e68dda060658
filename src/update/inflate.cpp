/*
 * Decodes a raw DEFLATE stream held whole in memory. inflate makes a fresh Inflater, whose run
 * reads each block header and sends the block to the stored, fixed or dynamic path. The two coded
 * paths share codes_block, which appends literal bytes and hands length symbols to copy. All
 * output grows one buffer, and every append is checked against the cap first. Any failed read,
 * decode or check ends the whole call with no value, while the fixed codes are built once and
 * shared by every call.
 */
#include "update/inflate.h"

#include "update/deflate_bits.h"

namespace halvrost {

namespace {

using deflate::BitReader;
using deflate::HuffmanCode;

namespace block_type {
// The two header bits after the final flag; type 3 has no case and fails in block.
constexpr std::uint32_t stored = 0, fixed = 1, dynamic = 2;
}

constexpr int end_of_block = 256;
constexpr int first_length_symbol = 257;
constexpr int length_symbols = 29;    // 257..285
constexpr int distance_symbols = 30;  // 0..29
constexpr std::size_t most_literal_codes = 286;
constexpr std::size_t most_distance_codes = 30;
constexpr std::size_t code_length_symbols = 19;

// Base length and number of extra bits for each length symbol minus 257: symbol 265 is index 8,
// base 11 with 1 extra bit, so it gives 11 or 12; index 28 gives exactly 258.
constexpr std::array<std::uint16_t, length_symbols> length_base = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, length_symbols> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Base distance and extra bit count per distance symbol: symbol 6 has base 9 and 2 extra bits,
// giving distances 9 to 12.
constexpr std::array<std::uint16_t, distance_symbols> distance_base = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, distance_symbols> distance_extra = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block stores the lengths of the code-length code.
constexpr std::array<std::uint8_t, code_length_symbols> code_length_order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                             11, 4,  12, 3, 13, 2, 14, 1, 15};

// The literal/length code and distance code of one block; a dynamic block reads them into a local
// instance that lives only for that block.
struct BlockCodes {
    HuffmanCode literals;
    HuffmanCode distances;
};

// Built once per process; a function-local static is safe against concurrent first use.
const BlockCodes& fixed_codes() {
    static const BlockCodes codes = [] {
        std::array<std::uint8_t, deflate::max_symbols> lengths{};
        for (std::size_t symbol = 0; symbol < deflate::max_symbols; ++symbol)
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        BlockCodes built;
        built.literals.build(lengths.data(), deflate::max_symbols);
        lengths.fill(5);
        built.distances.build(lengths.data(), 30);
        return built;
    }();
    return codes;
}

class Inflater {
public:
    Inflater(ByteSpan input, std::uint64_t cap) : in_(input), cap_(cap) {}

    std::optional<Inflated> run() {
        // Each header is three bits: bit 0 marks the final block and the next two give the type.
        // The loop stops after the final block, so trailing input is left unread.
        for (bool final_block = false; !final_block;) {
            const auto header = in_.bits(3);
            if (!header) return std::nullopt;
            final_block = (*header & 1) != 0;
            if (!block(*header >> 1)) return std::nullopt;
        }
        return Inflated{.output = std::move(out_), .bytes_used = in_.bytes_used()};
    }

private:
    bool block(std::uint32_t type) {
        switch (type) {
        case block_type::stored:
            return stored_block();
        case block_type::fixed:
            return codes_block(fixed_codes());
        case block_type::dynamic: {
            BlockCodes codes;
            return read_dynamic_codes(codes) && codes_block(codes);
        }
        default:
            return false;
        }
    }

    bool stored_block() {
        // Stored data starts on a byte boundary, so the rest of the current byte is dropped; a
        // 16-bit length and its ones' complement must agree before any data is taken.
        in_.align_to_byte();
        const auto lengths = in_.bytes(4);
        if (!lengths) return false;
        const std::uint16_t length = read_u16(*lengths, 0);
        if (length != static_cast<std::uint16_t>(~read_u16(*lengths, 2))) return false;
        const auto data = in_.bytes(length);
        // out_ never grows past cap_, so cap_ - out_.size() cannot wrap; a length of 0 appends
        // nothing and succeeds.
        if (!data || length > cap_ - out_.size()) return false;
        out_.insert(out_.end(), data->begin(), data->end());
        return true;
    }

    bool read_dynamic_codes(BlockCodes& codes) {
        // Widths 5, 5 and 4 give 257..288 literal lengths, 1..32 distance lengths and 4..19
        // code-length lengths; more than 286 or 30 is refused.
        const auto literal_count = in_.bits(5), distance_count = in_.bits(5), code_length_count = in_.bits(4);
        if (!literal_count || !distance_count || !code_length_count) return false;
        const std::size_t literals = *literal_count + 257, distances = *distance_count + 1;
        if (literals > most_literal_codes || distances > most_distance_codes) return false;

        std::array<std::uint8_t, code_length_symbols> code_length_lengths{};
        for (std::uint32_t i = 0; i < *code_length_count + 4; ++i) {
            const auto length = in_.bits(3);
            if (!length) return false;
            code_length_lengths[code_length_order[i]] = static_cast<std::uint8_t>(*length);
        }
        HuffmanCode code_lengths;
        if (!code_lengths.build(code_length_lengths.data(), code_length_symbols)) return false;

        std::array<std::uint8_t, most_literal_codes + most_distance_codes> lengths{};
        // Literal and distance lengths are read as one sequence, so a repeat may run from the last
        // literal lengths into the distance lengths.
        if (!read_code_lengths(code_lengths, std::span(lengths.data(), literals + distances))) return false;
        // A literal code without an end-of-block symbol could never finish a block, so it is
        // refused.
        if (lengths[end_of_block] == 0) return false;
        return codes.literals.build(lengths.data(), literals) &&
               codes.distances.build(lengths.data() + literals, distances);
    }

    bool read_code_lengths(const HuffmanCode& code_lengths, std::span<std::uint8_t> lengths) {
        for (std::size_t index = 0; index < lengths.size();) {
            const int symbol = code_lengths.decode(in_);
            if (symbol < 0) return false;
            if (symbol < 16) {
                lengths[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            // 16 repeats the previous length 3-6 times, 17 gives 3-10 zeros, 18 gives 11-138 zeros.
            if (symbol == 16 && index == 0) return false;
            const std::uint8_t repeated = symbol == 16 ? lengths[index - 1] : 0;
            const auto extra = in_.bits(symbol == 16 ? 2 : symbol == 17 ? 3 : 7);
            // count uses 0 when the extra bits are missing, but that case is refused on the next
            // line; symbol 18 with extra 127 gives 138 zeros. A run longer than what is left to
            // fill fails instead of writing past the span.
            const std::size_t count = (symbol == 18 ? 11 : 3) + extra.value_or(0);
            if (!extra || count > lengths.size() - index) return false;
            for (std::size_t i = 0; i < count; ++i) lengths[index++] = repeated;
        }
        return true;
    }

    bool codes_block(const BlockCodes& codes) {
        for (;;) {
            const int symbol = codes.literals.decode(in_);
            if (symbol < 0) return false;
            if (symbol < end_of_block) {
                if (out_.size() >= cap_) return false;
                out_.push_back(static_cast<std::uint8_t>(symbol));
            } else if (symbol == end_of_block) {
                return true;
            } else if (!copy(codes, symbol - first_length_symbol)) {
                return false;
            }
        }
    }

    bool copy(const BlockCodes& codes, int length_symbol) {
        // Indexes from 29 on have no table entry.
        if (length_symbol >= length_symbols) return false;
        const auto length_bits = in_.bits(length_extra[length_symbol]);
        if (!length_bits) return false;
        const std::size_t length = length_base[length_symbol] + *length_bits;

        const int distance_symbol = codes.distances.decode(in_);
        if (distance_symbol < 0 || distance_symbol >= distance_symbols) return false;
        const auto distance_bits = in_.bits(distance_extra[distance_symbol]);
        if (!distance_bits) return false;
        const std::size_t distance = distance_base[distance_symbol] + *distance_bits;
        // A distance may reach back to byte 0 but not before it, and the copied length must fit
        // under the cap.
        if (distance > out_.size() || length > cap_ - out_.size()) return false;

        // The copy may overlap its own output, so it goes byte by byte.
        const std::size_t start = out_.size();
        // The pointers are taken after resize because resizing may move the buffer. After output
        // "a", distance 1 and length 4 read each byte just written, giving "aaaa".
        out_.resize(start + length);
        std::uint8_t* to = out_.data() + start;
        const std::uint8_t* from = to - distance;
        for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
        return true;
    }

    BitReader in_;
    std::uint64_t cap_;
    Bytes out_;
};

}  // namespace

std::optional<Inflated> inflate(ByteSpan compressed, std::uint64_t largest_output) {
    return Inflater(compressed, largest_output).run();
}

}  // namespace halvrost
