// Any bytes as a raw DEFLATE stream, decoded by ours and by zlib within the same output cap.
// When zlib ends the stream, ours must succeed with the same output and the same bytes used. When ours
// succeeds and zlib does not, zlib may only have refused an incomplete code, which ours accepts.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "update/inflate.h"

namespace {

// Past the 32 KB window, so every distance and the cap itself are reached; a larger cap would only
// let long streams copy more bytes.
constexpr std::size_t cap = 1 << 16;
constexpr int raw_window_bits = -15;

struct ZlibResult {
    bool ended = false;
    std::span<const std::uint8_t> output;
    std::size_t bytes_used = 0;
    std::string_view message;
};

ZlibResult zlib_inflate(const std::uint8_t* data, std::size_t size) {
    // One byte more than the cap, to see a stream that goes past it; made once for every input.
    static std::vector<std::uint8_t> buffer(cap + 1);
    ZlibResult result;
    z_stream stream{};
    if (inflateInit2(&stream, raw_window_bits) != Z_OK) std::abort();
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    const int status = inflate(&stream, Z_FINISH);
    result.ended = status == Z_STREAM_END && stream.total_out <= cap;
    result.output = std::span(buffer.data(), stream.total_out);
    result.bytes_used = stream.total_in;
    if (stream.msg != nullptr) result.message = stream.msg;
    inflateEnd(&stream);
    return result;
}

bool refused_incomplete_code(std::string_view message) {
    return message == "invalid literal/lengths set" || message == "invalid distances set" ||
           message == "invalid code lengths set";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ours = halvrost::inflate(halvrost::ByteSpan(data, size), cap);
    const ZlibResult zlib = zlib_inflate(data, size);
    if (zlib.ended && (!ours || !std::ranges::equal(ours->output, zlib.output) || ours->bytes_used != zlib.bytes_used)) std::abort();
    if (ours && !zlib.ended && !refused_incomplete_code(zlib.message)) std::abort();
    if (ours && (ours->output.size() > cap || ours->bytes_used > size)) std::abort();
    return 0;
}
