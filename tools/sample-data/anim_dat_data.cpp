#include "sample-data/anim_dat_data.h"

#include <algorithm>

#include "sample-data/actor_anim_data.h"
#include "sample-data/breakage_data.h"
#include "sample-data/combat_data.h"
#include "sample-data/load_repair_data.h"
#include "sample-data/npc_map_data.h"

namespace halvrost::sample {

namespace {

// The 4-byte header and the frame records.
Bytes action_block(const SampleAnimAction& action) {
    Bytes block{action.frames_per_direction, action.flags1, action.flags2, action.flags3};
    for (const AnimFrameFields& frame : action.frames) append_bytes(block, pack_anim_frame(frame));
    return block;
}

SampleAnimAction make_action(unsigned frames_per_direction, std::uint8_t flags1, bool sixteen, unsigned first_frame,
                             bool muzzles) {
    SampleAnimAction action;
    action.frames_per_direction = static_cast<std::uint8_t>(frames_per_direction);
    action.flags1 = flags1;
    action.flags3 = sixteen ? 0x40 : 0x00;
    const unsigned directions = sixteen ? 16 : 8;
    for (unsigned d = 0; d < directions; ++d)
        for (unsigned k = 0; k < frames_per_direction; ++k) {
            AnimFrameFields f;
            f.frame = first_frame + d * frames_per_direction + k;
            f.distance = static_cast<int>(8 * k);
            if (muzzles) {
                f.muzzle_x = static_cast<int>(d % 5) - 2;
                f.muzzle_y = 2 - static_cast<int>(d % 5);
                f.muzzle_z = 5;
            }
            action.frames.push_back(f);
        }
    return action;
}

// The order std::less gives byte strings. Spelled out with the ranges algorithm: GCC 12 reads the
// three-way compare that std::less inlines for vectors as a read larger than any object
// (-Wstringop-overread), which no block is.
struct BlockOrder {
    bool operator()(const Bytes& a, const Bytes& b) const { return std::ranges::lexicographical_compare(a, b); }
};

}  // namespace

Bytes pack_anim_frame(const AnimFrameFields& f) {
    std::uint64_t bits = (f.frame & 0xFFFu) | std::uint64_t{f.flag_a} << 12 | std::uint64_t{f.flag_b} << 14 |
                         std::uint64_t{f.mirrored} << 15 | std::uint64_t(f.z & 0xFF) << 16 |
                         std::uint64_t(f.sound & 0xFF) << 24 | std::uint64_t(f.distance & 0x1FF) << 32 |
                         std::uint64_t{f.sweep} << 41 | std::uint64_t(f.muzzle_x & 0x1F) << 46 |
                         std::uint64_t(f.muzzle_y & 0x1F) << 51 | std::uint64_t(f.muzzle_z & 0xF) << 56;
    if (f.unread_bits) bits |= std::uint64_t{1} << 13 | std::uint64_t{0xF} << 42 | std::uint64_t{0xF} << 60;
    Bytes record;
    append_u32(record, static_cast<std::uint32_t>(bits));
    append_u32(record, static_cast<std::uint32_t>(bits >> 32));
    return record;
}

Bytes anim_dat_file(const SampleAnimTable& actions) {
    // Shape table, then one 256-slot action table per shape that has actions, then the actions.
    std::map<unsigned, Bytes> action_tables;
    for (const auto& [key, action] : actions) action_tables.try_emplace(key.first, Bytes(4 * 256, 0));

    Bytes file(4 * 2048, 0);
    for (auto& [shape, table] : action_tables) {
        put_u32(file, 4 * shape, static_cast<std::uint32_t>(file.size()));
        file.resize(file.size() + table.size());
    }

    std::map<Bytes, std::uint32_t, BlockOrder> written;
    for (const auto& [key, action] : actions) {
        const Bytes block = action_block(action);
        auto [at, fresh] = written.try_emplace(block, static_cast<std::uint32_t>(file.size()));
        if (fresh) append_bytes(file, block);
        const std::uint32_t offset = at->second;
        const std::uint32_t table_offset = read_u32(file, 4 * std::uint64_t{key.first});
        put_u32(file, table_offset + 4 * key.second, offset);
    }
    return file;
}

SampleAnimTable sample_anim_actions() {
    SampleAnimTable table;
    // The avatar stands on the first two frames of its shape, the second (drawn the other way round) for
    // the second half of the turn, so that it stays in sight whichever way it faces.
    SampleAnimAction& stand = table[{1, 0}] = make_action(1, 0x02, false, 0, false);
    for (unsigned d = 0; d < 8; ++d) stand.frames[d].frame = d < 4 ? 0 : 1;
    table[{1, 8}] = make_action(2, 0x02, false, 56, true);

    // Every field at a value that shows its sign, width and neighbours.
    SampleAnimAction every_field = make_action(2, 0x05, true, 100, false);
    every_field.flags2 = 0x10;
    every_field.flags3 |= 0x80;
    const AnimFrameFields extremes[] = {
        {0xFFF, true, false, true, -128, 255, -256, true, -16, 15, 15, true},
        {0x001, false, true, false, 127, 1, 255, false, 15, -16, 0, false},
        {0x234, true, false, false, -1, 7, -1, true, -1, -1, 10, true},
    };
    for (std::size_t i = 0; i < std::size(extremes); ++i) every_field.frames[i] = extremes[i];
    table[{field_record_shape, 0}] = every_field;
    // The same action again: the file points both slots at one block.
    table[{field_record_shape, 255}] = every_field;
    table.merge(actor_anim_actions());
    add_combat_actions(table);
    add_breakage_actions(table);
    add_npc_behaviour_actions(table);
    add_load_repair_actions(table);
    return table;
}

unsigned sample_actor_frame_count(int shape) {
    // Built once: the shapes file asks for it for every frame it writes.
    static const std::map<unsigned, unsigned> counts = [] {
        std::map<unsigned, unsigned> highest;
        for (const auto& [key, action] : sample_anim_actions()) {
            if (key.first == field_record_shape) continue;
            unsigned& count = highest[key.first];
            for (const AnimFrameFields& f : action.frames) count = std::max(count, f.frame + 1);
        }
        return highest;
    }();
    const auto found = counts.find(static_cast<unsigned>(shape));
    return found == counts.end() ? 0 : found->second;
}

}  // namespace halvrost::sample
