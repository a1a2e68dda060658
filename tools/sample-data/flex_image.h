#pragma once
// Flex images for the synthetic data set: a list of optional entries and a chosen title.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

// Entry i is absent when entries[i] is empty. The title (at most 80 characters) replaces the
// start of the 0x1A padding, ended by a 0 byte when shorter.
Bytes flex_image(const std::vector<std::optional<Bytes>>& entries, std::string_view title = {});

}  // namespace halvrost::sample
