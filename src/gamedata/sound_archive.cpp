#include "gamedata/sound_archive.h"

#include <algorithm>
#include <string_view>

namespace halvrost {

namespace {

constexpr std::uint64_t sample_header_size = 20;
constexpr std::string_view sample_magic = "ASFX";

// From byte 4 on: each name ends at a 0 byte and is followed by 4 unread bytes. A last name
// without its 0 byte runs to the end of the entry.
std::vector<std::string> read_names(ByteSpan entry) {
    std::vector<std::string> names;
    std::uint64_t position = 4;
    while (position < entry.size()) {
        const auto start = entry.begin() + static_cast<std::ptrdiff_t>(position);
        const auto end = std::find(start, entry.end(), std::uint8_t{0});
        names.emplace_back(start, end);
        position += static_cast<std::uint64_t>(end - start) + 1 + 4;
    }
    return names;
}

}  // namespace


SoundArchive::SoundArchive(FlexArchive archive) : archive_(std::move(archive)), names_(read_names(archive_.entry(0))) {}

SoundSample SoundArchive::sample(std::int64_t n) const {
    if (n <= 0) return {};
    const ByteSpan entry = archive_.entry(static_cast<std::uint64_t>(n));
    if (entry.size() < sample_header_size || !std::equal(sample_magic.begin(), sample_magic.end(), entry.begin()))
        return {};
    SoundSample sample;
    sample.data = entry.data() + sample_header_size;
    sample.length = std::min<std::uint64_t>(read_u32(entry, 4), entry.size() - sample_header_size);
    sample.loop_start = read_u32(entry, 8);
    sample.loop_length = read_u32(entry, 12);
    sample.rate = read_u16(entry, 18);
    sample.valid = true;
    return sample;
}

}  // namespace halvrost
