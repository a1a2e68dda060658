#include "sample-data/generator_kit_data.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/box_picture.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/editor_links_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/generator_mission_map.h"
#include "sample-data/generator_mods_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/shapes_data.h"
#include "sample-data/usecode_assembler.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t solid = shape_flag::solid;
// Flat pieces are fixed, so that they take no height and the player stands on them, not in them.
constexpr std::uint32_t flat = shape_flag::fixed | shape_flag::solid;
constexpr std::uint32_t floor_flags = flat | shape_flag::floor_tile;
constexpr std::uint32_t marker = shape_flag::not_drawn;
constexpr unsigned wall_height = 12;
constexpr std::array<unsigned, 5> wall_lengths = {1, 2, 4, 8, 16};
constexpr int post_offset = 8;
constexpr int along_y_offset = 4;

constexpr std::uint8_t bright = 63;  // white in the main folder's palette
constexpr BoxLook black{.shade = -63};
constexpr std::uint16_t first_npc_shape = 700, last_npc_shape = 763;  // the NPC types' (npc_types_data.h)

struct KitEntry {
    std::uint16_t shape;
    ShapeRecord record;
    KitClass cls;
    BoxLook look{};  // how its picture is drawn
};

ShapeRecord box(unsigned x, unsigned y, unsigned z, std::uint32_t flags = solid, unsigned fam = family::scenery) {
    return {.flags = flags, .family = fam, .footprint_x = x, .footprint_y = y, .footprint_z = z};
}

// What the biome level builder places besides floors, walls, doors and the generator's own items:
// energy walls whose footprint fills a doorway (see-through and not solid: the walk check opens
// only passage shapes, so a solid one would shut every level locked by one; its door test closes
// the footprint itself), lift platforms and their shafts' tops, wall-hung call points and keypads,
// railings on the upper storey and the keypad's egg and stand. The shaft's top and the keypad's egg
// carry their lift's or lock's number as quality, a link for scripts: unseen scenery with quality,
// not trigger eggs, whose quality would name a trigger class.
void add_biome_entries(std::vector<KitEntry>& entries) {
    const std::vector<KitEntry> biome = {
        {809, box(1, 6, wall_height, shape_flag::translucent), {}, {Ramp::red}},
        {810, box(6, 1, wall_height, shape_flag::translucent), {}, {Ramp::red}},
        {303, box(8, 8, 1), {}, {Ramp::blue}},
        {1229, box(8, 8, 0, marker, family::scenery_with_quality), {}},
        {128, box(1, 2, 2, 0), {}, {Ramp::blue}},
        {129, box(2, 1, 2, 0), {}, {Ramp::blue}},
        {1099, box(2, 1, 2, 0), {}, {Ramp::red}},
        {1100, box(1, 2, 2, 0), {}, {Ramp::red}},
        {593, box(1, 1, 0, marker, family::scenery_with_quality), {}},
        {476, box(7, 6, 0, 0), {}, {Ramp::green}},
    };
    entries.insert(entries.end(), biome.begin(), biome.end());
    // Railings: runs of 8, 4, 2 and 1 cells along x, then along y (the 1-cell piece serves both).
    constexpr unsigned railing_height = 3;
    const std::array<std::pair<std::uint16_t, std::uint16_t>, 4> railings = {{{139, 145}, {140, 146}, {141, 112}, {147, 147}}};
    for (std::size_t i = 0; i < railings.size(); ++i) {
        const auto cells = static_cast<unsigned>(8 >> i);
        entries.push_back({railings[i].first, box(cells, 1, railing_height), {}});
        if (railings[i].second != railings[i].first)
            entries.push_back({railings[i].second, box(1, cells, railing_height), {}});
    }
}

// The NPC types' shapes (700-763), drawn as figures of their own, with the main folder's records:
// containers, which hold their inventories, so that a hatched NPC carries its weapon.
void add_npc_entries(std::vector<KitEntry>& entries) {
    const std::vector<ShapeRecord> main_records = sample_shape_records();
    for (std::uint16_t shape = first_npc_shape; shape <= last_npc_shape; ++shape)
        entries.push_back({shape, main_records[shape], {}, {Ramp::red}});
}

// The shapes that are no kit wall, with their classes.
std::vector<KitEntry> fixed_entries() {
    std::vector<KitEntry> entries = {
        {kit_shape::floor_a, box(16, 16, 0, floor_flags), {}},
        {kit_shape::floor_b, box(16, 16, 0, floor_flags), {}, {Ramp::green}},
        {kit_shape::quarter_a, box(8, 8, 0, flat), {}},
        {kit_shape::quarter_b, box(8, 8, 0, flat), {}, {Ramp::green}},
        {kit_shape::black_tile, box(8, 8, 0, flat), {"BLACKTIL", false}, black},
        {kit_shape::glob_egg, box(0, 0, 0, marker, family::glob_egg), {}},
        {kit_shape::trigger_egg, box(1, 1, 0, marker, family::trigger_egg), {"TRIGGER", true}},
        {169, box(6, 1, 12), {"DOORX", true}, {Ramp::red}},
        {70, box(1, 6, 12), {"DOORY", true}, {Ramp::red}},
        // No script: the game moves the player itself, and map 1's arrival egg number is no link
        // that a room cut from the map keeps.
        {kit_shape::teleport_egg, box(1, 1, 0, marker, family::teleport_egg), {"TELEPORT", false}},
        {1232, box(1, 1, 0, marker, family::monster_egg), {"MONSTER", true}},
        {1280, box(1, 1, 0, marker, family::trigger_egg), {"DAMAGE", true}},
        {1297, box(2, 2, 4, marker), {"STEAM", true}},
        {273, box(1, 1, 0, 0, family::inventory_item), {"KEYCARD", true}, {Ramp::red}},
        {475, box(2, 2, 0, 0), {"EXITPAD", true}, {Ramp::green}},
        {797, box(1, 1, 4), {"CARDREAD", true}, {Ramp::red}},
        {798, box(1, 1, 4), {"CARDREAD", true}, {Ramp::red}},
        {161, box(2, 1, 4), {"PANEL", true}, {Ramp::blue}},
        {162, box(1, 2, 4), {"PANEL", true}, {Ramp::blue}},
        {60, box(2, 2, 4), {"STEAMPIP", false}, {Ramp::blue}},
        {48, box(1, 1, 2), {"VALVE", true}, {Ramp::red}},
        {1201, box(1, 1, 2), {"HANDLE", true}, {Ramp::red}},
        {1143, box(1, 1, 2), {"ALARMBOX", true}, {Ramp::red}},
        {591, box(1, 1, 1), {}},
        {675, box(1, 1, 1), {}, {Ramp::red}},
        {258, box(1, 1, 1), {}, {Ramp::red}},
        {kit_shape::light_post, box(1, 1, wall_height), {}},
        {kit_shape::crate, box(2, 2, 4), {"CRATE", false}, {Ramp::green}},
        {kit_shape::chair, box(1, 1, 2), {"CHAIR", false}, {Ramp::green}},
        {kit_shape::desk, box(3, 2, 4), {"DESK", false}, {Ramp::green}},
        {kit_shape::generator, box(3, 3, 6), {"GENERATR", false}, {Ramp::blue}},
        {kit_shape::shelf, box(4, 1, 10), {"SHELF", false}, {Ramp::green}},
        {kit_shape::picture, box(1, 2, 4), {"PICTURE", false}, {Ramp::blue}},
        {kit_shape::camera, box(1, 1, 2), {"CAMERANS", true}, {Ramp::red}},
        {kit_shape::gun, box(2, 2, 3), {"GATGUNEW", true}, {Ramp::red}},
        {kit_shape::gun_control, box(1, 1, 2), {"GUNCTRL", true}, {Ramp::red}},
        {kit_shape::special_egg, box(1, 1, 0, marker, family::trigger_egg), {"TELEPAD", true}},
        {kit_shape::death_floor, box(16, 16, 0, floor_flags), {"DEATHPIT", true}, {Ramp::red}},
        {kit_shape::black_floor, box(16, 16, 0, floor_flags), {"BLACKOUT", false}, black},
        {kit_shape::floor_c, box(16, 16, 0, floor_flags), {}, {Ramp::blue}},
        {kit_shape::walls_c, box(16, 1, wall_height), {}, {Ramp::green}},
        {kit_shape::walls_c + 1, box(1, 16, wall_height), {}, {Ramp::green}},
        {kit_shape::walls_c + 2, box(1, 1, wall_height), {}, {Ramp::green}},
    };
    // Passage shapes that are not doors: small, low and scripted, so never wall pieces.
    for (std::uint16_t shape : {5, 123, 149, 153, 195, 196, 197, 198, 199, 778, 779, 1016, 1023})
        entries.push_back({shape, box(2, 2, 4), {"PASSAGE", true}, {Ramp::red}});
    add_biome_entries(entries);
    add_npc_entries(entries);
    return entries;
}

// Every wall piece of both kits, with the floors first: the shapes drawn light then dark.
std::vector<std::pair<std::uint16_t, Ramp>> two_frame_shapes() {
    std::vector<std::pair<std::uint16_t, Ramp>> shapes = {{kit_shape::floor_a, Ramp::grey},
                                                          {kit_shape::floor_b, Ramp::green}};
    for (const auto& [first, ramp] : {std::pair{kit_shape::walls_a, Ramp::grey}, std::pair{kit_shape::walls_b, Ramp::blue}})
        for (int i = 0; i <= post_offset; ++i) shapes.emplace_back(static_cast<std::uint16_t>(first + i), ramp);
    return shapes;
}

void add_wall_records(std::uint16_t first, std::vector<ShapeRecord>& records) {
    for (int o = 0; o < 2; ++o)
        for (int i = 1; i < 5; ++i)
            records[kit_wall(first, o, i)] =
                o == 0 ? box(wall_lengths[i], 1, wall_height) : box(1, wall_lengths[i], wall_height);
    records[kit_wall(first, 0, 0)] = box(1, 1, wall_height);
}

// Glob offsets: a glob item at offset g stands with its far corner at 2g + 1 in the chunk.
constexpr std::uint8_t near_line = 3;   // the far corner at 7: a wall along the chunk's low edge
constexpr std::uint8_t far_line = 247;  // the far half of the chunk: the wall's side 1
constexpr std::array<std::uint8_t, 6> full_wall_ends = {127, 191, 223, 239, 247, 255};  // 16, 8, 4, 2, 1, 1
constexpr std::array<int, 6> full_wall_sizes = {4, 3, 2, 1, 0, 0};

struct WallLine {
    int orientation = 0;
    std::uint8_t line = near_line;
    bool doorway = false;  // 16 cells, an 8-cell gap, then 8 cells ending at the chunk's end
    std::uint8_t frame = 0;
};

void add_floor(std::uint16_t floor, std::vector<GlobRecord>& glob) {
    for (std::uint8_t y : {127, 255})
        for (std::uint8_t x : {127, 255}) glob.push_back({.x = x, .y = y, .shape = floor});
}

void add_wall(std::uint16_t first, WallLine wall, std::vector<GlobRecord>& glob) {
    const auto piece = [&](std::uint8_t end, int size) {
        const std::uint16_t shape = kit_wall(first, wall.orientation, size);
        if (wall.orientation == 0)
            glob.push_back({.x = end, .y = wall.line, .shape = shape, .frame = wall.frame});
        else
            glob.push_back({.x = wall.line, .y = end, .shape = shape, .frame = wall.frame});
    };
    if (wall.doorway) {
        piece(127, 4);
        piece(255, 3);
        return;
    }
    for (std::size_t i = 0; i < full_wall_ends.size(); ++i) piece(full_wall_ends[i], full_wall_sizes[i]);
}

// One kit's globs from `first`: `corners` corner globs (the last eight with doorways, four in each
// wall), then at first + 20 ... first + 28 the partial, closing and back-wall globs.
void add_kit_globs(std::uint16_t first, std::uint16_t floor, std::uint16_t walls, int corners,
                   std::vector<std::vector<GlobRecord>>& globs) {
    for (int i = 0; i < corners; ++i) {
        auto& glob = globs[first + static_cast<std::size_t>(i)];
        add_floor(floor, glob);
        add_wall(walls, {.orientation = 0, .doorway = i >= corners - 8 && i < corners - 4}, glob);
        add_wall(walls, {.orientation = 1, .doorway = i >= corners - 4}, glob);
    }
    const auto at = [&](int n) -> std::vector<GlobRecord>& { return globs[first + static_cast<std::size_t>(n)]; };
    for (int n = 20; n < 25; ++n) add_floor(floor, at(n));
    add_wall(walls, {.orientation = 0}, at(20));
    add_wall(walls, {.orientation = 0, .doorway = true}, at(21));
    add_wall(walls, {.orientation = 1}, at(22));
    add_wall(walls, {.orientation = 1, .doorway = true}, at(23));
    add_wall(walls, {.orientation = 0}, at(25));
    add_wall(walls, {.orientation = 1}, at(26));
    for (int o = 0; o < 2; ++o) {
        add_floor(floor, at(27 + o));
        add_wall(walls, {.orientation = o, .line = far_line, .frame = 1}, at(27 + o));
    }
}

// Kit C: a biome of three floor frames whose walls come in 16-cell pieces and posts only.
void add_kit_c_globs(std::vector<std::vector<GlobRecord>>& globs) {
    constexpr std::size_t first = 60, count = 12;
    for (std::size_t i = 0; i < count; ++i) {
        auto& glob = globs[first + i];
        for (std::uint8_t y : {127, 255})
            for (std::uint8_t x : {127, 255})
                glob.push_back(
                    {.x = x, .y = y, .shape = kit_shape::floor_c, .frame = static_cast<std::uint8_t>(i % 3)});
        for (std::uint8_t end : {127, 255}) {
            glob.push_back({.x = end, .y = near_line, .shape = kit_shape::walls_c});
            glob.push_back({.x = near_line, .y = end, .shape = kit_shape::walls_c + 1});
        }
        glob.push_back({.x = near_line, .y = near_line, .shape = kit_shape::walls_c + 2});
    }
}

// Glob eggs over a grid of chunks from (x0, y0), quality taken in turn from `globs`.
void add_glob_grid(std::vector<MapItemRecord>& map, int x0, int y0, int columns, int rows,
                   const std::vector<std::uint16_t>& globs) {
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            map.push_back({.x = static_cast<std::uint16_t>(x0 + 512 * c + 256),
                           .y = static_cast<std::uint16_t>(y0 + 512 * r + 256),
                           .shape = kit_shape::glob_egg,
                           .quality = globs[next++ % globs.size()]});
        }
}

std::vector<std::uint16_t> numbers(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::uint16_t> list;
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n) list.push_back(static_cast<std::uint16_t>(n));
    return list;
}

// A shape's frame as its footprint shows it, or a small mark for one of no footprint.
Picture picture_of(const ShapeRecord& record, BoxLook look) {
    if (record.footprint_x == 0 || record.footprint_y == 0) return Picture(8, 6, 4, 5, bright);
    return box_picture(record, look);
}

}  // namespace

std::uint16_t kit_wall(std::uint16_t first, int orientation, int size_index) {
    if (size_index == 0) return static_cast<std::uint16_t>(first + post_offset);
    return static_cast<std::uint16_t>(first + (orientation == 1 ? along_y_offset : 0) + (4 - size_index));
}

std::vector<ShapeRecord> kit_shape_records() {
    std::vector<ShapeRecord> records(kit_shape::count);
    for (const KitEntry& entry : fixed_entries()) records[entry.shape] = entry.record;
    add_wall_records(kit_shape::walls_a, records);
    add_wall_records(kit_shape::walls_b, records);
    add_editor_shape_records(records);
    // The player, as the main folder has it: levels of the kit are played.
    records[actor_shape::avatar] = sample_shape_records()[actor_shape::avatar];
    return records;
}

std::vector<KitClass> kit_classes() {
    std::vector<KitClass> classes(kit_shape::count);
    for (const KitEntry& entry : fixed_entries()) classes[entry.shape] = entry.cls;
    return classes;
}

std::vector<std::vector<GlobRecord>> kit_globs() {
    std::vector<std::vector<GlobRecord>> globs(72);
    add_kit_globs(1, kit_shape::floor_a, kit_shape::walls_a, 20, globs);
    add_kit_globs(31, kit_shape::floor_b, kit_shape::walls_b, 16, globs);
    add_kit_c_globs(globs);
    // The light post stands beside kit A's back wall along y.
    globs[29].push_back({.x = far_line, .y = 100, .shape = kit_shape::light_post});
    return globs;
}

std::vector<std::vector<MapItemRecord>> kit_maps() {
    std::vector<std::vector<MapItemRecord>> maps(16);
    maps[1] = kit_mission_map();
    // Map 2: kit A again in another order and place.
    auto reversed = numbers({{1, 25}});
    std::reverse(reversed.begin(), reversed.end());
    add_glob_grid(maps[2], 1536, 1536, 6, 5, reversed);
    // One room where map 1 has one too, closed to the right and below, for the pieces' dedup.
    add_glob_grid(maps[2], 4608, 1024, 1, 1, {6});
    add_glob_grid(maps[2], 5120, 1024, 1, 1, {27});
    add_glob_grid(maps[2], 4608, 1536, 1, 1, {26});
    // Map 3: kit B.
    add_glob_grid(maps[3], 1024, 1024, 6, 4, numbers({{31, 46}, {51, 55}}));
    // Map 4: the back walls and closing walls of both kits, and a floor raised to z 96.
    add_glob_grid(maps[4], 1024, 1024, 4, 3, numbers({{26, 29}, {56, 59}, {51, 54}}));
    for (std::uint16_t y : {1279, 1535})
        for (std::uint16_t x : {1279, 1535}) maps[4].push_back({.x = x, .y = y, .z = 96, .shape = kit_shape::floor_a});
    // Map 8: kit C.
    add_glob_grid(maps[8], 1024, 1024, 4, 3, numbers({{60, 71}}));
    add_editor_maps(maps);
    return maps;
}

Bytes kit_shapes_file() {
    const std::vector<ShapeRecord> records = kit_shape_records();
    FlexWriter writer(kit_shape::count);
    const FrameCoding coding{.prefix = true};
    for (const KitEntry& entry : fixed_entries())
        writer.set_entry(entry.shape, encode_shape({picture_of(entry.record, entry.look)}, coding));
    for (const auto& [shape, ramp] : two_frame_shapes())
        writer.set_entry(shape, encode_shape({box_picture(records[shape], {.ramp = ramp}),
                                              box_picture(records[shape], {.ramp = ramp, .dark = true})},
                                             coding));
    const Picture light_post = box_picture(records[kit_shape::light_post], {});
    writer.set_entry(kit_shape::light_post, encode_shape({light_post, light_post}, coding));
    std::vector<Picture> floor_c;
    for (int shade : {0, -8, -16}) floor_c.push_back(box_picture(records[kit_shape::floor_c], {Ramp::blue, shade}));
    writer.set_entry(kit_shape::floor_c, encode_shape(floor_c, coding));
    // The shapes that the shared animation table animates, the player first, with the main folder's
    // pictures: every frame their actions show.
    for (std::uint16_t shape = 0; shape < kit_shape::count; ++shape)
        if (sample_actor_frame_count(shape) != 0) writer.set_entry(shape, world_shape_entry(shape));
    return writer.image();
}

void write_generator_kit_files(const fs::path& out) {
    write_data_file(out, "STATIC/GAMEPAL.PAL", palette_file(0));
    write_data_file(out, "STATIC/TYPEFLAG.DAT", typeflag_file(kit_shape_records()));
    write_data_file(out, "STATIC/SHAPES.FLX", kit_shapes_file());
    std::vector<std::optional<Bytes>> globs;
    for (const auto& glob : kit_globs()) globs.push_back(glob.empty() ? std::nullopt : std::optional(glob_entry(glob)));
    write_data_file(out, "STATIC/GLOB.FLX", flex_image(globs));
    std::vector<std::optional<Bytes>> maps;
    for (const auto& map : kit_maps()) maps.push_back(map.empty() ? std::nullopt : std::optional(map_entry(map)));
    write_data_file(out, "STATIC/FIXED.DAT", flex_image(maps));
    std::vector<UsecodeClassEntry> classes;
    for (const KitClass& cls : kit_classes())
        classes.push_back({cls.name, cls.code ? std::optional(UsecodeAssembler().build_class(1)) : std::nullopt});
    add_editor_classes(classes);
    write_data_file(out, "USECODE/EUSECODE.FLX", usecode_archive(classes));
}

void write_generator_kit(const fs::path& out, const fs::path& main) {
    for (const char* folder : {"STATIC", "USECODE", "SOUND", "FLICS", "MUSIC", "SAVEGAME"}) {
        fs::create_directories(out / folder);
        fs::copy(main / folder, out / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (const auto& entry : fs::directory_iterator(main))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), out / entry.path().filename(), fs::copy_options::overwrite_existing);
    write_generator_kit_files(out);
    write_editor_mod(out / "mods" / "editor", kit_globs());
    write_view_mod(out / "mods" / "view");
    write_generator_mods(out / "mods");
    write_sample_prefabs(out / "prefabs");
}

}  // namespace halvrost::sample
