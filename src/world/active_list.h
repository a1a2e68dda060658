#pragma once
// The list of active items: a fixed array of slots, searched linearly; slot order means nothing
// and 0 marks an empty slot. The count is the number of ids added and not yet removed.

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvrost {

inline constexpr std::size_t active_slot_count = 100;

class ActiveList {
public:
    // Puts the id into the first empty slot; silently not added when all are full.
    void add(std::uint16_t id);
    // Empties the id's first slot; nothing for 0 or an id not listed.
    void remove(std::uint16_t id);
    void clear();

    const std::array<std::uint16_t, active_slot_count>& slots() const { return active_; }
    std::uint64_t count() const { return active_count_; }

private:
    std::array<std::uint16_t, active_slot_count> active_{};
    std::uint64_t active_count_ = 0;
};

}  // namespace halvrost
