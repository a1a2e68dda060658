#pragma once
// The numbers by which a map's items link: link numbers (the quality low byte of a scripted link,
// and the quality high byte of a trigger egg whose quality is 256 or more) and arrival ids (the
// quality low byte of an arrival egg). A number is 1 to 255; 0 means "none free". Arrival id 30
// (0x1E) is the mission start's and is never handed out.

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "editor/level_check.h"
#include "editor/localised_text.h"

namespace halvrost::editor {

inline constexpr LocalisedText no_free_link_text{"Plus de qualité basse libre sur cette carte.",
                                                 "No free quality low left on this map."};

// Bit n is set when link number n is in use among the top-level items.
using NumberSet = std::bitset<256>;

NumberSet used_link_numbers(const std::vector<MapItem>& items, const LevelInfo& info);
// The quality low bytes of the top-level arrival eggs (family 8, frame 1).
NumberSet used_arrival_ids(const std::vector<MapItem>& items, const LevelInfo& info);

// The smallest number from 1 to 255 not in `used`, or 0.
std::uint8_t first_free_number(const NumberSet& used);
// The same, skipping the mission start's 30.
std::uint8_t first_free_arrival_number(const NumberSet& used);

// The smallest free link number of the items, or 0 when 1 to 255 are all used.
std::int32_t first_free_link_number(const std::vector<MapItem>& items, const LevelInfo& info);
// The smallest id from 1 to 255 that is not the mission start's 30 and that no arrival egg of the
// items uses, or 0 when every one is taken.
std::int32_t first_free_arrival_id(const std::vector<MapItem>& items, const LevelInfo& info);

// The index of the first top-level arrival egg whose quality low byte is `id`.
std::optional<std::size_t> first_arrival_index(const std::vector<MapItem>& items, std::uint8_t id,
                                               const LevelInfo& info);

}  // namespace halvrost::editor
