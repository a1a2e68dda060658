#include "sample-data/sequel_data.h"

#include "sample-data/anim_dat_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/weapon_overlays_data.h"

namespace halvrost::sample {

namespace {

// Shape 1 (the avatar) with its sixth action only: 8 directions of one frame each, carrying
// weapon overlay frames.
SampleAnimTable sequel_anim_actions() {
    SampleAnimAction action;
    action.frames_per_direction = 1;
    action.flags1 = 0x02;
    for (unsigned direction = 0; direction < 8; ++direction) action.frames.push_back({.frame = direction, .distance = 4});
    return {{{1, 5}, action}};
}

Bytes sequel_shape(int colour) { return encode_shape({Picture(2, 1, 0, 0, colour)}, {.compressed = false, .prefix = true}); }

}  // namespace

FileList sequel_files() {
    const SampleAnimTable actions = sequel_anim_actions();
    return {{"STATIC/ANIM.DAT", anim_dat_file(actions)},
            {"STATIC/SHAPES.FLX", flex_image({sequel_shape(7), sequel_shape(9)}, "sequel shapes")},
            {"STATIC/WPNOVLAY.DAT", wpnovlay_file(actions)}};
}

void write_sequel_data(const std::filesystem::path& out) {
    for (const auto& [relative, bytes] : sequel_files()) write_data_file(out, relative, bytes);
}

Bytes sequel_image() { return iso_image(iso_tree(sequel_files())); }

}  // namespace halvrost::sample
