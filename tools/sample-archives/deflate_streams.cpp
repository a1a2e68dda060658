/*
 * Builds DEFLATE and gzip test data in two ways: through zlib, with the caller's settings passed
 * to deflateInit2, and by hand, for streams zlib never produces. The hand-made streams go through
 * BitWriter, which packs header fields least significant bit first and Huffman codes most
 * significant bit first, with canonical_codes and fixed_literal supplying the codes. Each builder
 * writes a block header, then its symbols, then calls finish() to pad the last byte. Both zlib
 * paths end in run_deflate, which drives one stream to its end and frees it.
 */
#include "sample-archives/deflate_streams.h"

#include <zlib.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace halvrost::sample {

namespace {

// Writes bits least significant first, as DEFLATE packs them.
class BitWriter {
public:
    void bits(std::uint32_t value, unsigned count) {
        // Bit i of value goes out i-th, so bits(5, 3) writes 1, 0, 1 into the next free positions
        // of the current byte.
        for (unsigned i = 0; i < count; ++i) bit((value >> i) & 1);
    }
    // A Huffman code goes out first bit highest.
    void code(std::uint32_t code, unsigned length) {
        // Counting down from length - 1 sends the top bit first: code(6, 3) writes 1, 1, 0.
        for (unsigned i = length; i-- > 0;) bit((code >> i) & 1);
    }
    void align() {
        while (used_ != 0) bit(0);
    }
    void byte_run(ByteSpan bytes) {
        align();
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    Bytes finish() {
        align();
        return std::move(out_);
    }

private:
    // A new zero byte is started whenever the last one is full (used_ back at 0), and each bit is
    // ORed in at position used_.
    void bit(std::uint32_t value) {
        if (used_ == 0) out_.push_back(0);
        out_.back() = static_cast<std::uint8_t>(out_.back() | value << used_);
        used_ = (used_ + 1) % 8;
    }

    Bytes out_;
    unsigned used_ = 0;
};

// The canonical codes of a list of code lengths (RFC 1951, 3.2.2).
std::vector<std::uint32_t> canonical_codes(const std::vector<std::uint8_t>& lengths) {
    // Every length must be below 16, the size of count.
    std::vector<std::uint32_t> count(16, 0), next(16, 0), codes(lengths.size(), 0);
    for (const std::uint8_t length : lengths) ++count[length];
    // Zero lengths mark unused symbols, which must take no codes, so their count is cleared before
    // any first code is worked out.
    count[0] = 0;
    for (unsigned bits = 1, code = 0; bits < 16; ++bits) {
        // Each length's first code follows the last code of the length below, shifted up one bit.
        // With a=1 and end=2: next[1]=0 and next[2]=(0+1)<<1=2, so a gets 0 and end gets binary
        // 10.
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] != 0) codes[symbol] = next[lengths[symbol]]++;
    return codes;
}

namespace block {
constexpr std::uint32_t fixed = 1, dynamic = 2;
constexpr std::uint32_t end = 256;
}  // namespace block

// The final-block bit and a type.
void block_header(BitWriter& out, bool final_block, std::uint32_t type) {
    out.bits(final_block ? 1 : 0, 1);
    out.bits(type, 2);
}

// A dynamic block header whose code-length code gives lengths 0..15 four bits each (symbol = code).
void dynamic_header(BitWriter& out, const std::vector<std::uint8_t>& literals,
                    const std::vector<std::uint8_t>& distances) {
    block_header(out, true, block::dynamic);
    // HLIT and HDIST hold the counts less 257 and less 1, so literals needs 257..288 entries and
    // distances 1..32.
    out.bits(static_cast<std::uint32_t>(literals.size() - 257), 5);
    out.bits(static_cast<std::uint32_t>(distances.size() - 1), 5);
    out.bits(15, 4);  // all 19 code-length lengths follow: 16, 17, 18 unused, the others 4
    for (int i = 0; i < 19; ++i) out.bits(i < 3 ? 0 : 4, 3);
    // When sixteen symbols 0..15 all have length 4, each one's canonical code equals its value, so
    // every length is written as itself in four bits, highest bit first.
    for (const std::uint8_t length : literals) out.code(length, 4);
    for (const std::uint8_t length : distances) out.code(length, 4);
}

// Fixed-code symbols (RFC 1951, 3.2.6).
void fixed_literal(BitWriter& out, std::uint32_t symbol) {
    // 'a' (97) falls in the first range and goes out as 0x30 + 97 = 0x91 in 8 bits; symbol 257
    // goes out as 1 in 7 bits.
    if (symbol < 144)
        out.code(0x30 + symbol, 8);
    else if (symbol < 256)
        out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.code(symbol - 256, 7);
    else
        out.code(0xC0 + symbol - 280, 8);
}

// 'a' gets the 1-bit code 0 and end the 2-bit code 10, so code 11 is never assigned; the single
// distance length is 0.
Bytes incomplete_literal_code() {
    std::vector<std::uint8_t> literals(257, 0);
    literals['a'] = 1;
    literals[block::end] = 2;
    BitWriter out;
    dynamic_header(out, literals, {0});
    const auto codes = canonical_codes(literals);
    out.code(codes['a'], 1);
    out.code(codes['a'], 1);
    out.code(codes[block::end], 2);
    return out.finish();
}

// Three symbols of length 1 claim more codes than one bit holds; the 16 zero bits after the header
// only give a decoder something to read.
Bytes over_subscribed_code() {
    std::vector<std::uint8_t> literals(257, 0);
    literals['a'] = literals['b'] = literals[block::end] = 1;
    BitWriter out;
    dynamic_header(out, literals, {0});
    out.bits(0, 16);
    return out.finish();
}

// No length tables follow the fields: a field of 30 means 257 + 30 = 287 literal codes or 30 + 1 =
// 31 distance codes, and 32 zero bits follow as filler.
Bytes oversized_counts(std::uint32_t literal_field, std::uint32_t distance_field) {
    BitWriter out;
    block_header(out, true, block::dynamic);
    out.bits(literal_field, 5);
    out.bits(distance_field, 5);
    out.bits(15, 4);
    for (int i = 0; i < 19; ++i) out.bits(i < 3 ? 0 : 4, 3);
    out.bits(0, 32);
    return out.finish();
}

// With HCLEN 0 only the first four code-length lengths are sent. Symbols 0 and 16 both get length
// 1, so in symbol order 0 takes code 0 and 16 takes code 1.
Bytes repeat_without_previous() {
    BitWriter out;
    block_header(out, true, block::dynamic);
    out.bits(0, 5);
    out.bits(0, 5);
    out.bits(0, 4);  // four code-length lengths: for 16, 17, 18 and 0
    for (const std::uint32_t length : {1, 0, 0, 1}) out.bits(length, 3);
    out.code(1, 1);  // symbol 16 (symbol 0 has code 0)
    out.bits(0, 2);
    out.bits(0, 16);
    return out.finish();
}

// Only one byte has been produced when the copy of length 3 asks for data 2 bytes back.
Bytes distance_beyond_output() {
    BitWriter out;
    block_header(out, true, block::fixed);
    fixed_literal(out, 'a');
    fixed_literal(out, 257);  // length 3
    out.code(1, 5);           // distance 2
    fixed_literal(out, block::end);
    return out.finish();
}

constexpr std::size_t window = 32768;

Bytes longest_copy() {
    BitWriter out;
    // Type 0 is a stored block; its LEN and NLEN fields begin at the next byte boundary, hence the
    // align.
    block_header(out, false, 0);
    out.align();
    out.bits(window & 0xFFFF, 16);
    out.bits(~window & 0xFFFF, 16);
    const Bytes output = longest_copy_output();
    out.byte_run(ByteSpan(output).first(window));
    block_header(out, true, block::fixed);
    fixed_literal(out, 285);  // length 258
    out.code(29, 5);          // distance 24577 + 13 extra bits
    // The 13 extra bits of 8191 added to base 24577 give 32768, the whole window, so the copy
    // starts at the window's first byte.
    out.bits(8191, 13);
    fixed_literal(out, block::end);
    return out.finish();
}

}  // namespace

Bytes longest_copy_output() {
    Bytes output(window);
    // Adding i >> 8 shifts each 256-byte stretch, so the window does not simply repeat every 256
    // bytes.
    for (std::size_t i = 0; i < window; ++i) output[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    // A copy from 32768 bytes back starts at byte 0, so the decoded tail is the first 258 bytes
    // again.
    output.insert(output.end(), output.begin(), output.begin() + 258);
    return output;
}

Bytes handmade_deflate(HandmadeDeflate kind) {
    switch (kind) {
    case HandmadeDeflate::incomplete_literal_code:
        return incomplete_literal_code();
    case HandmadeDeflate::over_subscribed_code:
        return over_subscribed_code();
    case HandmadeDeflate::hlit_287:
        return oversized_counts(30, 0);
    case HandmadeDeflate::hdist_31:
        return oversized_counts(0, 30);
    case HandmadeDeflate::repeat_without_previous:
        return repeat_without_previous();
    case HandmadeDeflate::distance_beyond_output:
        return distance_beyond_output();
    case HandmadeDeflate::longest_copy:
        return longest_copy();
    }
    return {};
}

namespace {

// Runs one zlib deflate stream over data to its end.
Bytes run_deflate(z_stream& stream, ByteSpan data) {
    // deflateBound plus 64 spare bytes leaves room for one Z_FINISH call to write the whole
    // stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The stream is ended before its result is checked, so its memory is released even when this
    // throws.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib deflate did not finish");
    return out;
}

}  // namespace

Bytes compressible_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes data;
    while (data.size() < size) {
        // Each round appends a run of 258 equal bytes, 40 lowercase letters, a 50-byte repeat of
        // earlier data or 20 random bytes; the excess past size is cut off afterwards.
        switch (random() % 4) {
        case 0:
            data.insert(data.end(), 258, static_cast<std::uint8_t>(random()));
            break;
        case 1:
            for (int i = 0; i < 40; ++i) data.push_back(static_cast<std::uint8_t>('a' + random() % 26));
            break;
        case 2:
            if (data.size() > 100) {
                // from stays below size - 50, so the 50 bytes copied lie inside data; they are
                // copied out first because inserting a vector's own range into it can reallocate
                // under the source iterators.
                const std::size_t from = random() % (data.size() - 50);
                const Bytes repeat(data.begin() + static_cast<std::ptrdiff_t>(from),
                                   data.begin() + static_cast<std::ptrdiff_t>(from + 50));
                data.insert(data.end(), repeat.begin(), repeat.end());
            }
            break;
        default:
            for (int i = 0; i < 20; ++i) data.push_back(static_cast<std::uint8_t>(random()));
        }
    }
    data.resize(size);
    return data;
}

Bytes zlib_deflate(ByteSpan data, const DeflateSettings& settings) {
    z_stream stream{};
    // Negative window bits make zlib write a raw stream, with no zlib header or trailer.
    if (deflateInit2(&stream, settings.level, Z_DEFLATED, -settings.window_bits, settings.mem_level,
                     settings.strategy) != Z_OK)
        throw std::runtime_error("zlib deflateInit2 failed");
    return run_deflate(stream, data);
}

Bytes gzip_file(ByteSpan data, const GzipOptions& options) {
    z_stream stream{};
    constexpr int gzip_window_bits = 31;
    if (deflateInit2(&stream, options.level, Z_DEFLATED, gzip_window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib deflateInit2 failed");
    gz_header header{};
    // The local copies give the header writable pointers that stay alive until run_deflate writes
    // the header.
    std::string name = options.name, comment = options.comment;
    Bytes extra = options.extra;
    header.name = name.empty() ? Z_NULL : reinterpret_cast<Bytef*>(name.data());
    header.comment = comment.empty() ? Z_NULL : reinterpret_cast<Bytef*>(comment.data());
    header.extra = extra.empty() ? Z_NULL : extra.data();
    header.extra_len = static_cast<uInt>(extra.size());
    header.hcrc = options.header_crc ? 1 : 0;
    header.os = 3;
    deflateSetHeader(&stream, &header);
    Bytes file = run_deflate(stream, data);
    // ISIZE is the member's last four bytes; data.size() + 1 is written over it.
    if (options.wrong_size) put_u32(file, file.size() - 4, static_cast<std::uint32_t>(data.size() + 1));
    file.insert(file.end(), options.trailing.begin(), options.trailing.end());
    return file;
}

}  // namespace halvrost::sample
