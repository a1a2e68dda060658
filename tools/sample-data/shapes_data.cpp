#include "sample-data/shapes_data.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/dialog_shapes_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/game_screen_shapes_data.h"
#include "sample-data/lighting_data.h"
#include "sample-data/menu_screen_shapes_data.h"
#include "sample-data/movie_data.h"
#include "sample-data/shadow_room_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace {

constexpr int border_colour = 15;

// An actor shape's frames past the first actor_pictures repeat frames 2 to actor_pictures - 1, so
// that a shape whose actions show hundreds of frames stores a few pictures.
constexpr int actor_pictures = 8;
// The colours of the avatar's frames past its stand and walk (its draws, fires, rolls and
// crouches): a light grey upper half, which stands out on the effect rooms' dark green walls and
// green floors, and a lower half in the red ramp's darkest shades, near black, which stands out on
// the generated levels' light floors (the grey ramp's darkest entries are the glow colours).
constexpr int avatar_light_grey = 52, avatar_dark_red = 68;
// The colours of the NPCs' frames (every actor's but the avatar's): a bright blue upper half over a
// mid blue, in the one ramp the avatar never shows, which also stands apart from the effect rooms'
// green; below the colours that stand for blend tables.
constexpr int npc_bright_blue = 192 + 44, npc_mid_blue = 192 + 24;

// The frame whose picture frame `frame` of the shape shows.
int picture_frame(int shape, int frame) {
    if (frame < actor_pictures || sample_actor_frame_count(shape) == 0) return frame;
    return 2 + (frame - 2) % (actor_pictures - 2);
}

// The fill colours of a shape's frame: the upper half's, and the first of the lower half's four
// (a column's colour moves on by one for each column, in fours).
struct Fill {
    int upper;
    int lower;
};

// Eight colours a shape, moved on by 4 for each pair of frames and wrapping so that high shape
// numbers and frames stay within the palette; the translucent pane uses the colours that stand for
// blend tables.
Fill fill_colours(int shape, int frame) {
    if (shape == render_shape::pane) return {249, 249};
    if (shape == actor_shape::avatar && frame >= 2)
        return {avatar_light_grey + 4 * ((frame / 2 - 1) % 3), avatar_dark_red};
    if (shape != actor_shape::avatar && sample_actor_frame_count(shape) > 0)
        return {npc_bright_blue + 4 * ((shape + frame / 2) % 3), npc_mid_blue};
    const int base = 16 + (8 * shape + 4 * (frame / 2)) % 240;
    return {base, base};
}

// Heads-up display frames have their display sizes: box backgrounds (shape 1, frames 0-3), 15
// pixels narrower than the boxes' spacing of 127 so that the last box, from x 523, ends inside the
// 640 pixels of the screen as the first begins 15 pixels in; and the pickup notice tile (shape 2,
// frame 0); the rest are small icons.
std::pair<int, int> screen_frame_size(int shape, int frame) {
    if (shape == 1 && frame < 4) return {112, 26};
    if (shape == 2 && frame == 0) return {28, 28};
    return {8 + 2 * shape, 8 + shape};
}

// The status bar's box backgrounds are grey ramp colours that its texts read on: the weapon and
// item boxes (frame 0) dark under the item count's bright font 12 (colour 13, a glow colour), the
// others light under the ammunition's dark font 15 (colour 16) and the bars.
constexpr int dark_box_fill = 18, light_box_fill = 52;

int screen_frame_fill(int shape, int frame) {
    if (shape == 1 && frame < 4) return frame == 0 ? dark_box_fill : light_box_fill;
    return 32 + frame;
}

}  // namespace

Picture world_shape_picture(int shape, int frame) {
    // Built once: the shape file asks for a picture of every frame of every shape.
    static const std::vector<ShapeRecord> records = sample_shape_records();
    frame = picture_frame(shape, frame);
    const ShapeRecord& record = records.at(static_cast<std::size_t>(shape));
    const int across = static_cast<int>(record.footprint_x + record.footprint_y);
    const int width = std::max(8 * across, 4);
    const int height = std::max(4 * across + 8 * static_cast<int>(record.footprint_z), 4);
    Picture p(width, height, std::min(8 * static_cast<int>(record.footprint_x), width - 1), height - 1);
    const int cut = std::min(width, height) / 4;
    const Fill fill = fill_colours(shape, frame);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int left = x, right = width - 1 - x, top = y, bottom = height - 1 - y;
            const int corner = std::min({left + top, right + top, left + bottom, right + bottom});
            if (corner < cut) continue;
            const bool edge = corner == cut || left == 0 || right == 0 || top == 0 || bottom == 0;
            // Upper half in one colour, lower half a four-colour gradient.
            p.at(x, y) = edge ? border_colour : y < height / 2 ? fill.upper : fill.lower + x % 4;
        }
    if (has_lighting_picture(shape, frame)) p = lighting_shape_picture(shape, frame, std::move(p));
    if (has_shadow_room_picture(shape, frame)) p = shadow_room_picture(shape, std::move(p));
    if (frame % 2 == 1)
        for (int y = 0; y < height; ++y) std::reverse(p.pixels.begin() + y * width, p.pixels.begin() + (y + 1) * width);
    return p;
}

int world_shape_frame_count(int shape) {
    if (const int lighting_frames = lighting_frame_count(shape)) return lighting_frames;
    for (const SpriteShape& sprite : sample_sprite_shapes())
        if (sprite.shape == shape) return sprite.frames;
    // An actor has every frame its actions show, so that it never vanishes in one.
    return std::max(2, static_cast<int>(sample_actor_frame_count(shape)));
}

bool world_shape_has_picture(int shape) {
    return shape != render_shape::wide_frame && shape != render_shape::no_entry &&
           shape != lighting_shape::banner;
}

bool world_shape_mirrors_frame_zero(int shape) { return shape != shadow_shape::gun; }

Bytes world_shape_entry(int shape) {
    std::vector<Bytes> frames;
    for (int frame = 0; frame < world_shape_frame_count(shape); ++frame) {
        // A repeated picture is encoded once and stored once.
        const int shown = picture_frame(shape, frame);
        frames.push_back(shown < frame ? frames[static_cast<std::size_t>(shown)]
                                       : encode_frame(world_shape_picture(shape, frame),
                                                      {.compressed = frame != 1, .prefix = true}));
    }
    if (shape == render_shape::wide_frame) frames[1] = encode_frame(Picture(5000, 1, 0, 0, 9), {.prefix = true});
    if (shape == lighting_shape::banner)
        for (std::size_t frame = 0; frame < 2; ++frame)
            frames[frame] = encode_frame(banner_picture(static_cast<int>(frame)), {.compressed = true, .prefix = true});
    return shape_sharing_equal_frames(frames);
}

Bytes shapes_file(std::span<const std::uint16_t> left_out) {
    std::vector<std::optional<Bytes>> entries;
    // Counted once: the records are built anew on each call.
    const std::size_t shape_count = sample_shape_records().size();
    for (std::size_t n = 0; n < shape_count; ++n) {
        const int shape = static_cast<int>(n);
        const bool absent = shape == render_shape::no_entry ||
                            std::find(left_out.begin(), left_out.end(), shape) != left_out.end();
        entries.push_back(absent ? std::nullopt : std::optional(world_shape_entry(shape)));
    }
    return flex_image(entries, "sample world shapes");
}

Bytes gumps_file() {
    std::vector<std::optional<Bytes>> entries;
    for (int shape = 0; shape < 6; ++shape) {
        std::vector<Picture> frames;
        for (int frame = 0; frame < 20; ++frame) {
            const auto [w, h] = screen_frame_size(shape, frame);
            Picture p(w, h, 0, 0, screen_frame_fill(shape, frame));
            for (int x = 0; x < p.width; ++x) p.at(x, 0) = p.at(x, p.height - 1) = 1 + shape;
            for (int y = 0; y < p.height; ++y) p.at(0, y) = p.at(p.width - 1, y) = 1 + shape;
            p.at(p.width / 2, p.height / 2) = transparent;
            frames.push_back(p);
        }
        entries.push_back(encode_shape(frames, {.compressed = shape % 2 == 0, .prefix = false}));
    }
    add_dialog_shapes(entries);
    add_movie_frame_shapes(entries);
    add_menu_screen_shapes(entries);
    add_game_screen_shapes(entries);
    return flex_image(entries, "sample screen shapes");
}

Bytes mouse_file() {
    static constexpr int step[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    std::vector<Picture> frames;
    for (int frame = 0; frame < 33; ++frame) {
        Picture p(11, 11, 5, 5);
        const auto [dx, dy] = step[frame % 8];
        for (int k = 0; k <= 5; ++k) p.at(5 + k * dx, 5 + k * dy) = k == 0 ? border_colour : 1 + frame / 8;
        frames.push_back(p);
    }
    return encode_shape(frames, {.compressed = true, .prefix = false});
}

}  // namespace halvrost::sample
