// The voice tables of NPC combat and surrender.
#include "world/npc/voice_tables.h"

#include <array>

#include "gamedata/random.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Each table is named after the first shape that selects it. Shapes 793 and 1320 share the tables
// of 765 and 1233.
constexpr std::array<std::int32_t, 6> sighting_765{21, 120, 128, 131, 220, 221};
constexpr std::array<std::int32_t, 6> sighting_900{247, 248, 249, 250, 251, 231};
constexpr std::array<std::int32_t, 4> sighting_881{252, 253, 254, 200};
constexpr std::array<std::int32_t, 4> sighting_1233{204, 205, 206, 207};
constexpr std::array<std::int32_t, 3> sighting_436{199, 202, 201};
constexpr std::array<std::int32_t, 3> repeated_735{130, 132, 133};
constexpr std::array<std::int32_t, 5> repeated_899{155, 156, 157, 158, 159};
constexpr std::array<std::int32_t, 4> surrender_757{222, 223, 138, 139};
constexpr std::array<std::int32_t, 4> surrender_758{180, 197, 198, 232};
constexpr std::array<std::int32_t, 6> surrender_759{233, 224, 235, 226, 225, 234};
constexpr std::array<std::int32_t, 4> surrender_836{227, 228, 236, 246};
constexpr std::array<std::int32_t, 3> surrender_1431{214, 255, 215};

}  // namespace

// Unknown shapes get an empty span, and play_voice then plays nothing and returns -1.
std::span<const std::int32_t> first_sighting_voice(std::uint16_t shape) {
    switch (shape) {
        case 765: case 793: return sighting_765;
        case 900: return sighting_900;
        case 881: return sighting_881;
        case 1233: case 1320: return sighting_1233;
        case 436: return sighting_436;
        default: return {};
    }
}

std::span<const std::int32_t> repeated_voice(std::uint16_t shape) {
    switch (shape) {
        case 735: return repeated_735;
        case 899: return repeated_899;
        default: return {};
    }
}

std::span<const std::int32_t> surrender_voice(std::uint16_t shape) {
    switch (shape) {
        case 757: return surrender_757;
        case 758: return surrender_758;
        case 759: return surrender_759;
        case 836: return surrender_836;
        case 1431: return surrender_1431;
        default: return {};
    }
}

std::int32_t play_voice(World& world, std::uint16_t item, std::span<const std::int32_t> table) {
    // Returns before any random draw, so the generator state advances only when a table has lines.
    if (table.empty()) return -1;
    const std::int32_t sound =
        table[static_cast<std::size_t>(lcg_random(world.lcg_state, static_cast<std::uint32_t>(table.size())))];
    if (world.audio) world.audio->sound_sources().play_once(world, sound, item);
    // The chosen number is returned even when no sound was played.
    return sound;
}

}  // namespace halvrost
