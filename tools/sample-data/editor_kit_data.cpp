/*
 * Builds the editor's sample data. add_editor_shape_records, add_editor_classes and
 * add_editor_maps grow the caller's shared lists and fill fixed shape, class and map numbers.
 * write_editor_mod and write_view_mod write mods as FIXED.DAT and GLOB.FLX flex images. Map items
 * are built with small helpers: at for loose items, inside for contained ones, device for linked
 * devices and raised for height and flags. write_editor_data_folder writes the generator kit
 * first, then the palette transform, NPC types, both mods and the prefabs.
 */
#include "sample-data/editor_kit_data.h"

#include <algorithm>
#include <string>

#include "gamedata/type_flags.h"
#include "gamedata/usecode_names.h"
#include "sample-data/editor_links_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

namespace kit = editor_kit;

using kit_shape::glob_egg;
using kit_shape::teleport_egg;
using kit_shape::trigger_egg;
constexpr std::uint16_t npc_pair = 1232;
constexpr std::uint16_t empty_glob = 48;
// SHORTTRG's body is this many zero bytes.
constexpr std::size_t short_class_size = 11;

// Flags default to solid. Footprints are x, y and z in shape units.
ShapeRecord shape(unsigned fam, unsigned x, unsigned y, unsigned z, std::uint32_t flags = shape_flag::solid) {
    return {.flags = flags, .family = fam, .footprint_x = x, .footprint_y = y, .footprint_z = z};
}

// A class whose event table has functions for use (1) and equip (0x0A) and nothing else.
Bytes use_and_equip_class() {
    UsecodeAssembler code;
    code.function(1).emit(uc::ret);
    code.function(0x0A).emit(uc::ret);
    return code.build_class(0x20);
}

// The quality, npc and map fields are the slots the links and ids below are packed into.
MapItemRecord at(std::uint16_t x, std::uint16_t y, std::uint16_t shape, std::uint8_t frame = 0,
                 std::uint16_t quality = 0, std::uint8_t npc = 0, std::uint8_t map = 0) {
    return {.x = x, .y = y, .shape = shape, .frame = frame, .quality = quality, .npc = npc, .map = map};
}

// The record carries map_contained_flag and takes its nesting depth in x. Depth 1 lies directly in
// the preceding container, and 2 lies in an item at depth 1, as in properties_map_records.
MapItemRecord inside(std::uint16_t depth, std::uint16_t shape, std::uint8_t frame = 0, std::uint16_t quality = 0,
                     std::uint8_t npc = 0, std::uint8_t map = 0) {
    return {.x = depth, .shape = shape, .frame = frame, .flags = map_contained_flag, .quality = quality, .npc = npc,
            .map = map};
}

// A class whose use function holds the bytes, then returns.
Bytes class_with_code(std::initializer_list<std::uint8_t> bytes) {
    UsecodeAssembler code;
    code.function(1).raw(bytes).emit(uc::ret);
    return code.build_class(2);
}

// These split a number into bytes for usecode operands: 0x1234 gives 0x34 and 0x12.
std::uint8_t low(std::uint16_t n) { return static_cast<std::uint8_t>(n & 0xFF); }
std::uint8_t high(std::uint16_t n) { return static_cast<std::uint8_t>(n >> 8); }

// A device at (x, y) with link `link`, packed shape the gun, set up as (argument, map bits).
MapItemRecord device(std::uint16_t shape, std::uint16_t x, std::uint16_t y, std::uint8_t link, std::uint8_t argument,
                     std::uint8_t map_bits) {
    return at(x, y, shape, 0, static_cast<std::uint16_t>(argument << 8 | link), low(kit::device_target),
              static_cast<std::uint8_t>((kit::device_target >> 8) << 5 | map_bits));
}

// Overwrites the flags too, so the default 0 clears any flags the record had.
MapItemRecord raised(MapItemRecord record, std::uint8_t z, std::uint16_t flags = 0) {
    record.z = z;
    record.flags = flags;
    return record;
}

// The mission start and, beside it, a departure with a trigger area back to it, on four chunks of
// bright floor around them.
std::vector<MapItemRecord> mission_start_map_records() {
    // Frame 1 teleport eggs are arrivals and frame 0 eggs are departures; quality 0x1E marks the
    // mission start. Four bright glob eggs follow at (600, 600), (1100, 600), (600, 1100) and
    // (1100, 1100).
    constexpr std::uint8_t departure_area = 0x11;  // 32 units each way
    std::vector<MapItemRecord> records{
        at(1000, 1000, teleport_egg, 1, 0x1E),
        at(1200, 1000, teleport_egg, 0, 0x1E, departure_area, editor_mod::mission_start_map)};
    for (const std::uint16_t y : {600, 1100})
        for (const std::uint16_t x : {600, 1100})
            records.push_back(at(x, y, glob_egg, 0, editor_mod::bright_floor_glob));
    return records;
}

std::vector<MapItemRecord> view_map_records() {
    // Three crates stack at one spot at z 0, 2 and 4. Two more stand high up at z 100 and 104.
    return {raised(at(2000, 2000, kit_shape::crate), 0),
            raised(at(2000, 2000, kit_shape::crate), 2),
            raised(at(2000, 2000, kit_shape::crate), 4),
            raised(at(2200, 2000, kit_shape::chair), 0, 0x10),
            raised(at(2300, 2200, kit_shape::desk), 0, 0x20),
            at(2600, 2100, glob_egg, 0, editor_mod::bright_floor_glob),
            raised(at(2400, 2400, kit_shape::crate), 100),
            raised(at(2500, 2400, kit_shape::crate), 104)};
}

std::vector<MapItemRecord> properties_map_records() {
    // The container holds a container, which holds a crate. Each device's link reappears as its
    // target's quality (0x41).
    return {
        at(1000, 1000, kit::container),
        inside(1, kit::container),
        inside(2, kit_shape::crate, 0, 0x0102, 0x03),
        at(1200, 1000, kit::monster_egg, 0, 0, 0x03),
        inside(1, kit::npc_template, 0, 0x0801, 12, 5),
        at(1300, 1000, kit::monster_egg),
        at(1400, 1000, kit::marker, 0, 0x0012, 0xA5, 0x10),
        at(2000, 2000, npc_pair, 0, 0x0521, 0x02, 0x00),
        at(2010, 2000, npc_pair, 1, 0x0821, 0x03, 0x05),
        at(2000 + 3201, 2000, trigger_egg, 0, kit::hatcher_type, 0x44, 0x21),
        at(2400, 2000, npc_pair, 0, 0x0522, 0x02, 0x08),
        at(3000, 1000, teleport_egg, 0, 0x0203, 0x11, editor_mod::properties_map),
        at(3200, 1000, teleport_egg, 1, 0x0003),
        device(kit::calling_device, 4000, 1000, 0x41, 2, 5),
        at(4050, 1000, kit::device_target, 0, 0x0041),
    };
}

}  // namespace

void add_editor_shape_records(std::vector<ShapeRecord>& records) {
    const auto set = [&](std::uint16_t number, const ShapeRecord& record) {
        // The list grows only when the number lies past its end; records at other numbers stay as
        // they were.
        if (records.size() <= number) records.resize(number + 1u);
        records[number] = record;
    };
    set(kit::npc_template, shape(family::scenery, 1, 1, 5));
    set(kit::monster_egg, shape(family::monster_egg, 1, 1, 0, shape_flag::not_drawn));
    set(kit::marker, shape(family::scenery_with_quality, 1, 1, 0, shape_flag::not_drawn));
    set(kit::container, shape(family::container, 2, 2, 3));
    set(kit::weapon, shape(family::weapon, 1, 1, 1, 0));
    set(kit::ammunition, shape(family::ammunition, 1, 1, 1, 0));
    set(kit::inventory_item, shape(family::inventory_item, 1, 1, 1, 0));
    set(kit::console, shape(family::usable_item, 2, 1, 4));
    set(kit::unnamed_family, shape(5, 1, 1, 2));
    set(kit::sign, shape(family::scenery_with_quality, 2, 1, 6));
    for (std::uint16_t device : {kit::calling_device, kit::spawning_device, kit::decoy_device})
        set(device, shape(family::scenery, 1, 1, 2));
}

void add_editor_classes(std::vector<UsecodeClassEntry>& classes) {
    // Egg trigger types live at egg_class_base plus their type number.
    if (classes.size() <= egg_class_base + kit::door_type) classes.resize(egg_class_base + kit::door_type + 1u);
    classes[kit::console] = {"CONSOLE", use_and_equip_class()};
    classes[egg_class_base + kit::hatcher_type] = {"MHATCHER", use_and_equip_class()};
    // EMPTYTRG has a name but no body, while SHORTTRG has a body too short to hold a class.
    classes[egg_class_base + kit::empty_type] = {"EMPTYTRG", std::nullopt};
    classes[egg_class_base + kit::short_type] = {"SHORTTRG", Bytes(short_class_size, 0)};
    // The generators put this type beside every door they build, so their levels check clean.
    classes[egg_class_base + kit::door_type] = {"DOORTRIG", use_and_equip_class()};
    if (classes.size() <= kit::trigger_class) classes.resize(kit::trigger_class + 1u);
    const Bytes trigger_body = use_and_equip_class();
    // The three trigger classes share one body. Their names differ by one extra or one missing
    // letter, so a lookup by name must match exactly.
    classes[kit::trigger_decoy_longer] = {"TRIGGERS", trigger_body};
    classes[kit::trigger_decoy_shorter] = {"TRIGGE", trigger_body};
    classes[kit::trigger_class] = {"TRIGGER", trigger_body};
    // Each device's use function names its class by number, low byte first. DEVSPAWN puts two zero
    // bytes before the class, and DEVDECOY names the longer decoy instead of TRIGGER.
    classes[kit::calling_device] = {"DEVCALL",
                                    class_with_code({uc::call, low(kit::trigger_class), high(kit::trigger_class)})};
    classes[kit::spawning_device] = {
        "DEVSPAWN", class_with_code({uc::spawn, 0, 0, low(kit::trigger_class), high(kit::trigger_class)})};
    classes[kit::decoy_device] = {
        "DEVDECOY", class_with_code({uc::call, low(kit::trigger_decoy_longer), high(kit::trigger_decoy_longer)})};
}

void add_editor_maps(std::vector<std::vector<MapItemRecord>>& maps) {
    if (maps.size() <= kit::devices_map) maps.resize(kit::devices_map + 1u);
    // Each device's link (0x41 to 0x46) matches the quality of the item beside it. The spawning
    // devices use argument 0 and map bits 0.
    maps[kit::devices_map] = {
        device(kit::calling_device, 1000, 1000, 0x41, 2, 5),
        at(1050, 1000, kit::device_target, 0, 0x41),
        device(kit::calling_device, 1000, 4000, 0x42, 2, 5),
        at(1050, 4000, kit::device_target, 0, 0x42),
        device(kit::calling_device, 4000, 1000, 0x43, 1, 3),
        at(4050, 1000, kit::device_target, 0, 0x43),
        // Linked to another device only: seen, not aimed.
        device(kit::calling_device, 4000, 4000, 0x44, 1, 3),
        at(4050, 4000, kit::decoy_device, 0, 0x44),
        device(kit::spawning_device, 7000, 1000, 0x45, 0, 0),
        at(7050, 1000, kit::device_target, 0, 0x45),
        device(kit::spawning_device, 7000, 4000, 0x46, 0, 0),
        at(7050, 4000, kit::device_target, 0, 0x46),
    };
    maps[kit::arrivals_map] = {at(1000, 1000, teleport_egg, 1, 0x10)};
    // The working departure's 0x10 matches the arrival in arrivals_map, while no arrival there
    // holds 0x22.
    maps[kit::check_map] = {
        // Two arrivals with id 5 and no mission start (0x1E).
        at(1000, 1000, teleport_egg, 1, 0x05),
        at(1100, 1000, teleport_egg, 1, 0x05),
        // Departures: one that works, one to a missing arrival, one to a missing map without area.
        at(1200, 1000, teleport_egg, 0, 0x10, 0x11, kit::arrivals_map),
        at(1300, 1000, teleport_egg, 0, 0x22, 0x11, kit::arrivals_map),
        at(1400, 1000, teleport_egg, 0, 0x10, 0x00, 9),
        // Trigger eggs of a known, an empty and an unknown type.
        at(1000, 1200, trigger_egg, 0, kit::hatcher_type, 0x22, 1),
        at(1100, 1200, trigger_egg, 0, kit::empty_type, 0x22, 2),
        at(1200, 1200, trigger_egg, 0, 0x09, 0x22, 3),
        // Glob eggs: one of glob 0, which gets no rule (a glob with items would bring kit pieces into
        // this map and make it look like a kit map to the generator), one of an empty glob.
        at(1000, 1400, glob_egg, 0, 0),
        at(1100, 1400, glob_egg, 0, empty_glob),
        // An NPC pair, and a kind egg without its place.
        at(2000, 2000, npc_pair, 0, 0x0807),
        at(2010, 2000, npc_pair, 1, 0x0507, 4),
        at(2400, 2000, npc_pair, 1, 0x0508, 4),
        // A monster egg with its NPC template, then one without.
        at(2000, 2400, kit::monster_egg, 0, 0, 0x03),
        inside(1, kit::npc_template, 0, 0x0801, 12, 5),
        at(2100, 2400, kit::monster_egg),
        // A container of eggs, which get no rule.
        at(2200, 2400, kit::container),
        inside(1, teleport_egg, 0, 0x33, 0, 9),
        inside(1, trigger_egg, 0, 0x09),
        // Linked devices and a marker, and scenery of every other family.
        at(3000, 3000, kit::console, 0, 0x0312),
        at(3100, 3000, kit::marker, 0, 0x0012, 0x80 | 3, 0x76),
        at(3200, 3000, kit::weapon),
        at(3300, 3000, kit::ammunition),
        at(3400, 3000, kit::inventory_item),
        at(3500, 3000, kit::unnamed_family),
        at(3600, 3000, kit::sign, 0, 0x0001),
        // An arrival past the game's grid, where no teleport finds it.
        at(40000, 1000, teleport_egg, 1, 0x11),
    };
}

}  // namespace halvrost::sample

namespace halvrost::sample {

void write_editor_mod(const std::filesystem::path& folder, const std::vector<std::vector<GlobRecord>>& kit_globs) {
    namespace mod = editor_mod;
    std::vector<MapItemRecord> map_one;
    // Five glob eggs at y 1280 and x 1280, 1792, 2304, 2816 and 3328: the first two bright, the
    // other three dark.
    for (std::uint16_t i = 0; i < 5; ++i)
        map_one.push_back(at(static_cast<std::uint16_t>(1280 + 512 * i), 1280, glob_egg, 0,
                             i < 2 ? mod::bright_floor_glob : mod::dark_floor_glob));
    const std::vector<MapItemRecord> loose = {at(3000, 3000, kit::sign, 0, 0x0001)};
    // Entries 0 and 3 are absent, entry 1 holds map_one, and entries 2 and 4 hold the same loose
    // sign.
    write_data_file(folder, "STATIC/FIXED.DAT",
                    flex_image({std::nullopt, map_entry(map_one), map_entry(loose), std::nullopt, map_entry(loose)}));
    std::vector<std::vector<GlobRecord>> globs = kit_globs;
    if (globs.size() <= mod::dark_floor_glob) globs.resize(mod::dark_floor_glob + 1u);
    // The dark floor is a copy of the bright floor with every piece's frame set to 1. This reads
    // the bright glob, which must already be in kit_globs.
    globs[mod::dark_floor_glob] = globs[mod::bright_floor_glob];
    for (GlobRecord& piece : globs[mod::dark_floor_glob]) piece.frame = 1;
    std::vector<std::optional<Bytes>> entries;
    // An empty glob becomes an absent entry. The empty glob set next is present but holds no
    // pieces.
    for (const auto& glob : globs) entries.push_back(glob.empty() ? std::nullopt : std::optional(glob_entry(glob)));
    if (entries.size() <= mod::overfull_glob) entries.resize(mod::overfull_glob + 1u);
    entries[mod::empty_glob] = glob_entry({});
    // Every offset of the cell but one holds a piece, so no two pieces stand on one spot.
    const std::uint16_t floor = globs[mod::bright_floor_glob].front().shape;
    std::vector<GlobRecord> overfull;
    // Piece n takes x = low byte and y = high byte: 0x1234 gives (0x34, 0x12). The last piece,
    // 0xFFFE, gives (254, 255).
    for (std::uint32_t n = 0; n < 0xFFFF; ++n)
        overfull.push_back({.x = static_cast<std::uint8_t>(n), .y = static_cast<std::uint8_t>(n >> 8), .shape = floor});
    entries[mod::overfull_glob] = glob_entry(overfull);
    write_data_file(folder, "STATIC/GLOB.FLX", flex_image(entries));
    const std::string records =
        "{\n  \"generator\": \"Halvrost: Vastmark\",\n  \"version\": 17,\n  \"levels\": [\n"
        "    {\"map\": 2, \"seed\": 7}\n  ]\n}\n";
    write_data_file(folder, "VASTMARK.JSON", Bytes(records.begin(), records.end()));
}

void write_editor_data_folder(const std::filesystem::path& folder) {
    // The generator kit files go in first, so the palette transform and NPC table written after
    // them are the ones left in the folder.
    write_generator_kit_files(folder);
    write_data_file(folder, "STATIC/XFORMPAL.DAT", xformpal_file(palette_file(0)));
    std::vector<NpcTypeRecord> npc_types = sample_npc_types();
    // The type is taken from a copy, so sample_npc_types itself stays unchanged.
    npc_types[shapeless_npc_type].shape = 0;
    write_data_file(folder, "STATIC/DTABLE.FLX", dtable_file(npc_types));
    write_editor_mod(folder / "mods" / "editor", kit_globs());
    write_view_mod(folder / "mods" / "view");
    write_sample_prefabs(folder / "prefabs");
}

void write_view_mod(const std::filesystem::path& folder) {
    // Sized by the highest of four map numbers. Numbers not set below stay absent entries.
    std::vector<std::optional<Bytes>> maps(
        std::max({editor_mod::view_map, editor_mod::properties_map, editor_links::all_links_map,
                  editor_links::all_arrivals_map}) + 1u);
    maps[editor_mod::view_map] = map_entry(view_map_records());
    maps[editor_mod::mission_start_map] = map_entry(mission_start_map_records());
    // A mission-start arrival (0x1E) placed inside a container rather than loose on the map.
    maps[editor_mod::contained_start_map] = map_entry({at(1000, 1000, kit::container), inside(1, teleport_egg, 1, 0x1E)});
    maps[editor_mod::properties_map] = map_entry(properties_map_records());
    maps[editor_links::all_links_map] = map_entry(all_links_map_records());
    maps[editor_links::all_arrivals_map] = map_entry(all_arrivals_map_records());
    write_data_file(folder, "STATIC/FIXED.DAT", flex_image(maps));
    std::vector<std::optional<Bytes>> globs;
    // The view mod gets the kit globs as they are, without the dark, empty or overfull globs of
    // the editor mod.
    for (const auto& glob : kit_globs()) globs.push_back(glob.empty() ? std::nullopt : std::optional(glob_entry(glob)));
    write_data_file(folder, "STATIC/GLOB.FLX", flex_image(globs));
}

}  // namespace halvrost::sample
