/*
 * Builds the sequel's minimal data set as a file list. One table of shape 1's animation actions
 * feeds both STATIC/ANIM.DAT and STATIC/WPNOVLAY.DAT. A two-shape flex supplies the sequel's shape
 * 1. sequel_files is the one source of the files: write_sequel_data writes them under a directory,
 * and sequel_image packs them into a disc image.
 */
#include "sample-data/sequel_data.h"

#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/shapes_data.h"
#include "sample-data/weapon_overlays_data.h"

namespace halvrost::sample {

namespace {

// 8 directions of one frame each, cycling through `frames`, carrying weapon overlay frames.
SampleAnimAction sequel_action(std::vector<unsigned> frames) {
    SampleAnimAction action;
    action.frames_per_direction = 1;
    action.flags1 = 0x02;
    for (unsigned direction = 0; direction < 8; ++direction)
        action.frames.push_back({.frame = frames[direction % frames.size()], .distance = 4});
    return action;
}

SampleAnimTable sequel_anim_actions(bool with_27) {
    SampleAnimTable table{{{1, 5}, sequel_action({0, 1})},
                          {{1, 52}, sequel_action({2})},
                          {{1, 51}, sequel_action({0})},
                          {{1, 53}, sequel_action({3})}};
    // Leaving this out makes only ANIM.DAT lack action 27.
    if (with_27) table[{1, 27}] = sequel_action({2, 3});
    return table;
}

Bytes sequel_avatar_shape() {
    Picture changed = world_shape_picture(1, 1);
    // Sets one pixel, near the bottom centre, to colour 5, so frame 1 differs from the game's
    // frame 1.
    changed.at(changed.width / 2, changed.height - 2) = 5;
    // Frames 2 and 3 are solid fills of colours 200 and 201.
    return encode_shape({world_shape_picture(1, 0), changed, Picture(4, 6, 2, 5, 200), Picture(6, 4, 3, 3, 201)},
                        {.compressed = true, .prefix = true});
}

}  // namespace

FileList sequel_files(bool with_27) {
    // Fills flex slot 0, so the avatar shape lands at index 1.
    const Bytes other_shape = encode_shape({Picture(2, 1, 0, 0, 7)}, {.compressed = false, .prefix = true});
    return {{"STATIC/ANIM.DAT", anim_dat_file(sequel_anim_actions(with_27))},
            {"STATIC/SHAPES.FLX", flex_image({other_shape, sequel_avatar_shape()}, "sequel shapes")},
            {"STATIC/WPNOVLAY.DAT", wpnovlay_file(sequel_anim_actions(true))}};
}

void write_sequel_data(const std::filesystem::path& out, bool with_27) {
    for (const auto& [relative, bytes] : sequel_files(with_27)) write_data_file(out, relative, bytes);
}

Bytes sequel_image() { return iso_image(iso_tree(sequel_files())); }

}  // namespace halvrost::sample
