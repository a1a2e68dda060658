// Three blobs (the sequel's ANIM.DAT, WPNOVLAY.DAT and shape 1) against a fixed game shape 1,
// animation table and overlay table: the import succeeds with every imported frame number inside
// the grown shape, or fails and leaves all of it as it was. Input: two u16 lengths (little end
// first), the animation table, the overlay archive, then the shape to the end.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gamedata/data_source.h"
#include "sample-data/anim_dat_data.h"
#include "support/sequel_moves_fixture.h"
#include "world/anim/sequel_moves.h"

namespace {

using namespace halvrost;

std::size_t length_at(const std::uint8_t* data) { return data[0] | std::size_t{data[1]} << 8; }

Bytes take(const std::uint8_t*& data, std::size_t& left, std::size_t length) {
    length = std::min(length, left);
    Bytes bytes(data, data + length);
    data += length;
    left -= length;
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t anim_length = length_at(data), overlay_length = length_at(data + 2);
    data += 4;
    std::size_t left = size - 4;
    DataSourceInfo info;
    info.anim_dat = take(data, left, anim_length);
    info.wpnovlay_dat = take(data, left, overlay_length);
    info.first_shape = take(data, left, left);

    test::GameAvatar game;
    const std::size_t own_count = game.shape.frames.size();
    const std::vector<unsigned> own_roll = test::frame_numbers(game.anim.action(1, 5));
    ImportedMoves moves;
    if (!import_sequel_moves(moves, std::move(info), test::frames_of(game.shape), game.anim, game.overlays)) {
        if (moves.imported || !moves.moves.empty() || game.shape.frames.size() != own_count ||
            test::frame_numbers(game.anim.action(1, 5)) != own_roll || game.overlays.count() != 6)
            std::abort();
        return 0;
    }
    if (!moves.imported || game.shape.frames.size() != own_count + moves.frame_count) std::abort();
    switch_imported_moves(moves, game.anim, game.overlays, true, true);
    for (const std::uint16_t action : sequel_move_actions) {
        const AnimAction* installed = game.anim.action(1, action);
        if (!installed) std::abort();
        for (const AnimFrame& f : installed->frames) {
            if (f.frame >= game.shape.frames.size()) std::abort();
            // Imported frames were checked, so drawing them never reads past their runs.
            game.shape.frames[f.frame].check_runs();
        }
    }
    return 0;
}
