#pragma once
// STATIC/WPNOVLAY.DAT: for each of the avatar's actions (one Flex entry each), the frame and
// offset of the weapon drawn over every animation frame, per overlay class.

#include <cstddef>
#include <cstdint>
#include <map>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"

namespace halvrost {

struct WeaponOverlay {
    std::uint16_t shape = 0;
    std::uint16_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool valid = false;
};

// Entry a belongs to action a: an array of 4-byte records (i8 x, i8 y, u16 frame).
class WeaponOverlays {
public:
    // Keeps the archive itself rather than a copy of each entry: a crafted index can point
    // thousands of entries at one large run of bytes.
    explicit WeaponOverlays(FlexArchive archive) : archive_(std::move(archive)) {}

    // The overlay of a weapon held during frame `frame_index` of `action` in a direction;
    // `anim_action` is that action of the avatar's shape (may be null). Invalid when the weapon
    // has no overlay, the action has no overlay frames, or the record lies outside its entry.
    WeaponOverlay frame(std::uint16_t weapon_shape, std::uint32_t action, const AnimAction* anim_action,
                        std::uint32_t direction, std::uint32_t frame_index) const;

    // Entry n: a replaced one, else the archive's; absent (empty) past the table.
    ByteSpan entry(std::uint64_t n) const;
    // The archive's entry count, or more once set_entry grew the table.
    std::size_t count() const { return count_; }
    // Replaces entry n with a copy of the bytes; a table shorter than n + 1 grows with empty entries.
    void set_entry(std::uint32_t n, Bytes bytes);

private:
    FlexArchive archive_;
    std::size_t count_ = archive_.count();
    // Few entries are ever replaced (the imported moves), so they live beside the archive.
    std::map<std::uint32_t, Bytes> replaced_;
};

}  // namespace halvrost
