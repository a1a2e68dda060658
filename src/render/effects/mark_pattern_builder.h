#pragma once
// The shared state of making one mark pattern: the output, the seed and the flat flag, and the
// append that leaves out offsets too large to store.

#include <cstdint>
#include <vector>

#include "render/effects/mark_pattern.h"

namespace halvrost::mark_patterns {

struct PatternBuilder {
    std::vector<MarkPixel>& out;
    std::uint32_t seed = 0;
    bool flat = false;

    void add(std::int32_t dx, std::int32_t dy, std::uint8_t code) const {
        if (dx < -127 || dx > 127 || dy < -127 || dy > 127) return;
        out.push_back({static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy), code});
    }
};

// Types 3, 4 and 5, turned by `angle`.
void add_blood(const PatternBuilder& b, std::uint8_t type, std::int32_t size, double angle);

}  // namespace halvrost::mark_patterns
