#include "sample-data/sequel_data.h"

#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint32_t kShapeTableBytes = 4 * 2048;
constexpr std::uint32_t kActionTableBytes = 4 * 256;
constexpr unsigned kAction = 5;  // the sixth slot of shape 1's table
constexpr unsigned kDirections = 8;

// Shape 1 (the avatar) with one action of 8 directions and one frame each, marked as carrying
// weapon overlay frames.
Bytes anim_dat() {
    Bytes bytes(kShapeTableBytes + kActionTableBytes, 0);
    put_u32(bytes, 4, kShapeTableBytes);
    put_u32(bytes, kShapeTableBytes + 4 * kAction, kShapeTableBytes + kActionTableBytes);
    append_bytes(bytes, Bytes{1, 0x02, 0, 0});
    for (unsigned direction = 0; direction < kDirections; ++direction) {
        append_u16(bytes, static_cast<std::uint16_t>(direction));  // frame number
        append_u8(bytes, 0);                                      // height change
        append_u8(bytes, 0);                                      // sound
        append_u16(bytes, 4);                                     // distance
        append_u16(bytes, 0);                                     // muzzle
    }
    return bytes;
}

// Entry kAction: one overlay record (x, y, frame) per direction of the action.
Bytes wpnovlay_dat() {
    Bytes records;
    for (unsigned direction = 0; direction < kDirections; ++direction) {
        append_u8(records, static_cast<std::uint8_t>(direction));
        append_u8(records, static_cast<std::uint8_t>(-2));
        append_u16(records, static_cast<std::uint16_t>(direction));
    }
    std::vector<std::optional<Bytes>> entries(kAction + 1);
    entries[kAction] = records;
    return flex_image(entries, "weapon overlays");
}

// One uncompressed frame of 2 x 1 pixels.
Bytes one_frame_shape(std::uint8_t colour) {
    Bytes shape;
    append_u32(shape, 0);
    append_u16(shape, 1);   // frame count
    append_u24(shape, 14);  // frame offset
    append_u8(shape, 0);
    append_u32(shape, 8 + 20 + 4 + 4);  // frame size
    shape.resize(shape.size() + 8, 0);  // frame prefix
    append_u32(shape, 0);               // not compressed
    append_u32(shape, 2);               // width
    append_u32(shape, 1);               // height
    append_u32(shape, 0);               // hot spot
    append_u32(shape, 0);
    append_u32(shape, 4);  // line 0's runs, counted from this field
    append_bytes(shape, Bytes{0, 2, colour, colour});
    return shape;
}

}  // namespace

FileList sequel_files() {
    return {{"STATIC/ANIM.DAT", anim_dat()},
            {"STATIC/SHAPES.FLX", flex_image({one_frame_shape(7), one_frame_shape(9)}, "sequel shapes")},
            {"STATIC/WPNOVLAY.DAT", wpnovlay_dat()}};
}

void write_sequel_data(const std::filesystem::path& out) {
    for (const auto& [relative, bytes] : sequel_files()) write_data_file(out, relative, bytes);
}

Bytes sequel_image() { return iso_image(iso_tree(sequel_files())); }

}  // namespace halvrost::sample
