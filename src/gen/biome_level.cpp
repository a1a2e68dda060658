/*
 * Generates one biome level from the options: seeds the stream, picks the biome, lays out the
 * level, builds it from the same stream, then appends the report lines. The draws come in a fixed
 * order, with the biome draw (if any) before every layout and building draw, so reordering these
 * calls changes every level of a given seed.
 */
#include "gen/biome_level.h"

#include <array>
#include <cstdio>

#include "gen/biome_builder.h"
#include "gen/biome_layout.h"
#include "gen/build_mission.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::size_t report_line_size = 200;  // bytes with the terminating zero
constexpr std::array<const char*, 4> lock_names = {"card door", "switch and energy wall", "panel door", "keypad door"};

template <typename... Values>
std::string report_line(const char* format, Values... values) {
    // snprintf cuts a longer line to 199 bytes and always ends it with a zero, so an overlong
    // biome description shortens the line instead of running past the buffer.
    std::array<char, report_line_size> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

void write_report(Result& level, std::uint32_t seed, const Biome& biome) {
    // The summary is always the first report line; it reads the exit room's links, so exit_room
    // must index a room, which the layout stage fills in.
    level.report.push_back(report_line(
        "seed %u: %s, %zu rooms, %zu passages, %zu locks, %d storey(s), %zu lift(s), %zu guard(s), exit %d links "
        "from the start, %zu items",
        seed, biome.describe().c_str(), level.rooms.size(), level.passages.size(), level.locks.size(), level.storeys,
        level.lifts.size(), level.guards.size(), level.rooms[static_cast<std::size_t>(level.exit_room)].links,
        level.items.size()));
    for (const Lock& lock : level.locks) {
        // A lock kind outside the four names prints "?" instead of indexing past the array.
        const bool named = lock.kind >= 0 && static_cast<std::size_t>(lock.kind) < lock_names.size();
        level.report.push_back(report_line("  %s %u: passage to room %d, key in room %d",
                                           named ? lock_names[static_cast<std::size_t>(lock.kind)] : "?",
                                           unsigned{lock.number}, lock.room, lock.key_room));
    }
    for (const Lift& lift : level.lifts)
        level.report.push_back(report_line("  lift %u: from room %d up to room %d", unsigned{lift.number},
                                           lift.lower_room, lift.upper_room));
}

}  // namespace

Result generate_biome_level(const std::vector<Biome>& catalogue, const BiomeOptions& options) {
    Result level;
    const auto seed = static_cast<std::uint32_t>(options.seed);
    std::uint64_t random = seed_random(seed);
    if (catalogue.empty()) {
        level.report.push_back(no_biome_problem);
        return level;
    }
    const auto biomes = static_cast<std::int32_t>(catalogue.size());
    // Only an out-of-range biome option costs a draw: with 5 biomes, -1 or 5 draws an index below
    // 5, while 3 draws nothing and the layout starts one draw earlier in the stream.
    level.biome = options.biome < 0 || options.biome >= biomes ? random_below(random, biomes) : options.biome;
    const Biome& biome = catalogue[static_cast<std::size_t>(level.biome)];
    lay_out_biome_level(level, random, options);
    BiomeBuilder(level, biome, random, options).build();
    write_report(level, seed, biome);
    return level;
}

}  // namespace halvrost::editor::gen
