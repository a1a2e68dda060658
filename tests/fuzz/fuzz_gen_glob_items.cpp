// Any bytes as a GLOB.FLX entry: the generator's tolerant glob parser gives the records that fit,
// encoding them gives the entry's well-formed prefix (with the count of the records kept), and
// parsing that again gives the same items.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gen/glob_items.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    const halvrost::ByteSpan bytes(data, size);
    const std::vector<GlobItem> items = parse_glob_items(bytes);

    halvrost::Bytes prefix{0, 0};
    if (size >= glob_header_size) {
        const std::size_t fit = (size - glob_header_size) / glob_record_size;
        const std::size_t kept = std::min<std::size_t>(halvrost::read_u16(bytes, 0), fit);
        if (items.size() != kept) std::abort();
        halvrost::put_u16(prefix, 0, static_cast<std::uint16_t>(kept));
        prefix.insert(prefix.end(), data + glob_header_size, data + glob_header_size + kept * glob_record_size);
    } else if (!items.empty()) {
        std::abort();
    }
    const halvrost::Bytes encoded = encode_glob_items(items);
    if (encoded != prefix || parse_glob_items(encoded) != items) std::abort();
    return 0;
}
