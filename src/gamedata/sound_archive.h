#pragma once
// SOUND/SOUND.FLX: entry 0 lists the sound names, entries 1 and up hold one "ASFX" sample each.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/flex_archive.h"

namespace halvrost {

struct SoundSample {
    const std::uint8_t* data = nullptr;  // into the archive's bytes, valid while it lives
    std::uint64_t length = 0;            // bytes, never past the entry's end
    std::uint32_t loop_start = 0;
    std::uint32_t loop_length = 0;  // 0 plays once; below 3 the mixer does not loop
    std::uint16_t rate = 0;         // Hz
    bool valid = false;
};

class SoundArchive {
public:
    explicit SoundArchive(FlexArchive archive);

    // The names of entry 0, in order.
    const std::vector<std::string>& names() const { return names_; }

    // The sample of entry n; invalid for n 0 or below, an absent entry, one shorter than its
    // 20-byte header, or one without the "ASFX" mark.
    SoundSample sample(std::int64_t n) const;

    const FlexArchive& archive() const { return archive_; }

private:
    FlexArchive archive_;
    std::vector<std::string> names_;
};

}  // namespace halvrost
