#pragma once
// A game avatar shape, animation table and overlay table, and a sequel data set built against
// them: its frame 0 equals the game's, frames 1 and 2 differ in a pixel and in the hot spot,
// frame 3 is new and frame 4 is never used. Actions 5 52 51 53 27 use frames {0,1} {2} {0} {3} {3}.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/data_source.h"
#include "gamedata/flex_archive.h"
#include "gamedata/shape.h"
#include "gamedata/weapon_overlays.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "world/anim/sequel_moves.h"

namespace halvrost::test {

inline sample::Picture filled(int width, int height, int x_offset, int colour) {
    return sample::Picture(width, height, x_offset, 0, colour);
}

inline std::vector<sample::Picture> game_avatar_pictures() {
    return {filled(2, 2, 0, 1), filled(2, 2, 0, 2), filled(3, 1, 0, 3)};
}

inline std::vector<sample::Picture> sequel_avatar_pictures() {
    std::vector<sample::Picture> pictures = game_avatar_pictures();
    pictures[1].at(1, 1) = 9;
    pictures[2].x_offset = 1;
    pictures.push_back(filled(1, 3, 0, 4));
    pictures.push_back(filled(1, 1, 0, 5));
    return pictures;
}

inline Bytes avatar_shape_bytes(const std::vector<sample::Picture>& pictures) {
    return sample::encode_shape(pictures, {.compressed = true, .prefix = true});
}

// 8 directions of one frame each, cycling through `frames`.
inline sample::SampleAnimAction anim_action_of(const std::vector<unsigned>& frames) {
    sample::SampleAnimAction action;
    action.frames_per_direction = 1;
    action.flags1 = 0x02;
    for (unsigned d = 0; d < 8; ++d) action.frames.push_back({.frame = frames[d % frames.size()]});
    return action;
}

inline sample::SampleAnimTable sequel_anim_table() {
    return {{{1, 5}, anim_action_of({0, 1})},
            {{1, 52}, anim_action_of({2})},
            {{1, 51}, anim_action_of({0})},
            {{1, 53}, anim_action_of({3})},
            {{1, 27}, anim_action_of({3})}};
}

// The game's overlay entries are marked 1, the sequel's 2.
inline constexpr std::uint8_t game_mark = 1, sequel_mark = 2;

// Entry a holds the bytes {a, mark}; `count` entries.
inline Bytes overlay_archive_bytes(std::size_t count, std::uint8_t mark) {
    std::vector<std::optional<Bytes>> entries(count);
    for (std::size_t a = 0; a < count; ++a) entries[a] = Bytes{static_cast<std::uint8_t>(a), mark};
    return sample::flex_image(entries);
}

inline DataSourceInfo sequel_source(const sample::SampleAnimTable& anim) {
    DataSourceInfo info;
    info.path = "sequel";
    info.anim_dat = sample::anim_dat_file(anim);
    info.wpnovlay_dat = overlay_archive_bytes(54, sequel_mark);
    info.first_shape = avatar_shape_bytes(sequel_avatar_pictures());
    return info;
}

// The game's side: its own action 5 (frame 2 throughout) and 6 overlay entries.
struct GameAvatar {
    Bytes shape_bytes = avatar_shape_bytes(game_avatar_pictures());
    Shape shape = read_shape(shape_bytes, false, false);
    AnimDat anim = AnimDat::parse(sample::anim_dat_file({{{1, 5}, anim_action_of({2})}}));
    WeaponOverlays overlays{FlexArchive(overlay_archive_bytes(6, game_mark), "WPNOVLAY.DAT")};
};

// The game's shape 1 as the shape cache hands it out; null while `*present` is off.
inline AvatarShapeFrames frames_of(Shape& shape, const bool* present = nullptr) {
    return {[&shape, present] { return !present || *present ? &shape : nullptr; },
            [&shape](std::span<const ShapeFrame> frames) {
                const int first = static_cast<int>(shape.frames.size());
                shape.frames.insert(shape.frames.end(), frames.begin(), frames.end());
                return first;
            }};
}

// The shape frame numbers of an action, none for no action.
inline std::vector<unsigned> frame_numbers(const AnimAction* action) {
    std::vector<unsigned> numbers;
    if (action)
        for (const AnimFrame& f : action->frames) numbers.push_back(f.frame);
    return numbers;
}

}  // namespace halvrost::test
