/*
 * Tests import_sequel_moves and switch_imported_moves. Import reads a sequel's animation table,
 * weapon overlays and first shape from a DataSourceInfo. It appends the frames that differ onto
 * the game's avatar shape and records each move in ImportedMoves with both its sequel form and the
 * game's own form, while the game's animation and overlay tables stay as they were.
 * switch_imported_moves then writes one form or the other into those tables, following two options
 * for the front roll and the crouched steps. The fault cases expect any broken input to fail the
 * import and change nothing.
 */
#include "world/anim/sequel_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/data_source.h"
#include "sample-data/sequel_data.h"
#include "sample-data/shapes_data.h"
#include "sample-data/weapon_overlays_data.h"
#include "support/sequel_moves_fixture.h"

namespace halvrost {
namespace {

using test::frame_numbers;
using test::frames_of;
using test::GameAvatar;

// Spreads a frame list over 8 directions the way frame_numbers reports them: direction d gets
// frames[d % size], so {0, 3} becomes 0,3,0,3,0,3,0,3.
std::vector<unsigned> cycle(std::vector<unsigned> frames) {
    std::vector<unsigned> out;
    for (unsigned d = 0; d < 8; ++d) out.push_back(frames[d % frames.size()]);
    return out;
}

// Copies an overlay entry into its own Bytes so it can be compared with EXPECT_EQ.
Bytes overlay(const WeaponOverlays& overlays, std::uint32_t n) {
    const ByteSpan entry = overlays.entry(n);
    return Bytes(entry.begin(), entry.end());
}

// Opens the archive as a flex named SHAPES.FLX and copies entry n.
Bytes copy_entry(const Bytes& archive, std::uint64_t n) {
    const FlexArchive flex(archive, "SHAPES.FLX");
    return Bytes(flex.entry(n).begin(), flex.entry(n).end());
}

// Throws when no move has the action, so the test fails with that number instead of reading a
// missing entry.
const ImportedMove& move_of(const ImportedMoves& moves, std::uint16_t action) {
    for (const ImportedMove& move : moves.moves)
        if (move.action == action) return move;
    throw std::logic_error("no move " + std::to_string(action));
}

TEST(SequelMovesImport, AppendsOnlyFramesThatDifferAndRemapsTheImportedActions) {
    GameAvatar game;
    ImportedMoves moves;
    ASSERT_TRUE(import_sequel_moves(moves, test::sequel_source(test::sequel_anim_table()), frames_of(game.shape),
                                    game.anim, game.overlays));

    // Frame 0 is shared and keeps its number; 1, 2 and 3 follow the game's three frames; 4 is unused.
    EXPECT_TRUE(moves.imported);
    // The game shape had three frames, and the three appended sequel frames bring it to six.
    EXPECT_EQ(moves.frame_count, 3u);
    ASSERT_EQ(game.shape.frames.size(), 6u);
    // These probe each appended frame with a pixel, an offset and a height taken from the sequel
    // data.
    EXPECT_EQ(game.shape.frames[3].pixel_at(1, 1), 9);
    EXPECT_EQ(game.shape.frames[4].x_offset, 1);
    EXPECT_EQ(game.shape.frames[5].height, 3);
    ASSERT_EQ(moves.moves.size(), 5u);
    const std::uint16_t order[] = {5, 52, 51, 53, 27};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(moves.moves[i].action, order[i]);
    // Action 5 keeps the shared frame 0, and its second frame lands on appended frame 3; actions
    // 52 and 27 use appended frames 4 and 5.
    EXPECT_EQ(frame_numbers(&move_of(moves, 5).imported_action), cycle({0, 3}));
    EXPECT_EQ(frame_numbers(&move_of(moves, 52).imported_action), cycle({4}));
    EXPECT_EQ(frame_numbers(&move_of(moves, 51).imported_action), cycle({0}));
    EXPECT_EQ(frame_numbers(&move_of(moves, 27).imported_action), cycle({5}));
    EXPECT_TRUE(move_of(moves, 5).is_front_roll);
    // own_action holds the game's own action 5, which uses frame 2; action 52 has none because the
    // game does not have that action.
    EXPECT_EQ(frame_numbers(move_of(moves, 5).own_action ? &*move_of(moves, 5).own_action : nullptr), cycle({2}));
    EXPECT_FALSE(move_of(moves, 52).own_action);
    EXPECT_EQ(move_of(moves, 5).own_overlay, (Bytes{5, test::game_mark}));
    EXPECT_TRUE(move_of(moves, 52).own_overlay.empty());
    EXPECT_EQ(move_of(moves, 52).imported_overlay, (Bytes{52, test::sequel_mark}));
    // The tables themselves change only when the moves are switched in.
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({2}));
    EXPECT_EQ(game.anim.action(1, 52), nullptr);

    // A second call keeps what the first imported.
    EXPECT_TRUE(import_sequel_moves(moves, test::sequel_source(test::sequel_anim_table()), frames_of(game.shape),
                                    game.anim, game.overlays));
    // A second import appends no more frames and does not count them again.
    EXPECT_EQ(game.shape.frames.size(), 6u);
    EXPECT_EQ(moves.frame_count, 3u);
}

// name becomes the test's name; spoil damages the source, the game or the presence flag before the
// import runs.
struct ImportFault {
    std::string name;
    void (*spoil)(DataSourceInfo& info, GameAvatar& game, bool& shape_present);
};

class SequelMovesImportFault : public ::testing::TestWithParam<ImportFault> {};

TEST_P(SequelMovesImportFault, FailsAndChangesNothing) {
    GameAvatar game;
    DataSourceInfo info = test::sequel_source(test::sequel_anim_table());
    bool shape_present = true;
    GetParam().spoil(info, game, shape_present);
    // The count is taken after spoiling, so MoreThan65535Frames compares against the resized
    // shape.
    const std::size_t own_count = game.shape.frames.size();
    ImportedMoves moves;
    // Passing shape_present lets the NoGameShape case report the game shape as missing.
    EXPECT_FALSE(import_sequel_moves(moves, std::move(info), frames_of(game.shape, &shape_present), game.anim, game.overlays));
    EXPECT_FALSE(moves.imported);
    EXPECT_TRUE(moves.moves.empty());
    EXPECT_EQ(moves.frame_count, 0u);
    EXPECT_EQ(game.shape.frames.size(), own_count);
    // The game's action 5, its overlay 5 and all 6 overlay entries must be exactly as before.
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({2}));
    EXPECT_EQ(overlay(game.overlays, 5), (Bytes{5, test::game_mark}));
    EXPECT_EQ(game.overlays.count(), 6u);
}

// Returns the default sequel table with one change applied.
sample::SampleAnimTable sequel_table_where(void (*change)(sample::SampleAnimTable&)) {
    sample::SampleAnimTable table = test::sequel_anim_table();
    change(table);
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SequelMovesImportFault,
    ::testing::Values(
        ImportFault{"NoAction27",
                    [](DataSourceInfo& info, GameAvatar&, bool&) {
                        // Without action 27 the sequel must be rejected as a whole.
                        info.anim_dat = sample::anim_dat_file(
                            sequel_table_where([](sample::SampleAnimTable& t) { t.erase({1, 27}); }));
                    }},
        ImportFault{"FramelessAction",
                    [](DataSourceInfo& info, GameAvatar&, bool&) {
                        info.anim_dat = sample::anim_dat_file(sequel_table_where(
                            [](sample::SampleAnimTable& t) { t[{1, 53}] = sample::SampleAnimAction{}; }));
                    }},
        ImportFault{"FrameBeyondTheSequelShape",
                    [](DataSourceInfo& info, GameAvatar&, bool&) {
                        // Action 51 points at frame 5, past the frames of the sequel shape.
                        info.anim_dat = sample::anim_dat_file(sequel_table_where(
                            [](sample::SampleAnimTable& t) { t[{1, 51}] = test::anim_action_of({5}); }));
                    }},
        ImportFault{"TooFewOverlayEntries", [](DataSourceInfo& info, GameAvatar&,
                                               bool&) { info.wpnovlay_dat = test::overlay_archive_bytes(53, 2); }},
        ImportFault{"TruncatedAnimationTable",
                    [](DataSourceInfo& info, GameAvatar&, bool&) { info.anim_dat.resize(info.anim_dat.size() / 2); }},
        ImportFault{"TruncatedShape", [](DataSourceInfo& info, GameAvatar&,
                                         bool&) { info.first_shape.resize(info.first_shape.size() - 4); }},
        ImportFault{"BrokenOverlayArchive",
                    [](DataSourceInfo& info, GameAvatar&, bool&) { info.wpnovlay_dat.resize(10); }},
        ImportFault{"NoGameShape", [](DataSourceInfo&, GameAvatar&, bool& present) { present = false; }},
        ImportFault{"MoreThan65535Frames",
                    [](DataSourceInfo&, GameAvatar& game, bool&) { game.shape.frames.resize(65533); }}),
    [](const ::testing::TestParamInfo<ImportFault>& info) { return info.param.name; });

// The generated sequel folder against the generated game: frame 0 shared, frames 1 to 3 appended;
// the copy without action 27 imports nothing.
TEST(SequelMovesImport, GeneratedSequelDataImportsOntoTheGeneratedAvatar) {
    const Bytes game_shape_bytes = copy_entry(sample::shapes_file(), 1);
    // The sequel copy without action 27 must import nothing and append no frames.
    for (const bool with_27 : {true, false}) {
        Shape shape = read_shape(game_shape_bytes, false, false);
        const std::size_t own_count = shape.frames.size();
        const AnimDat anim = AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()));
        const WeaponOverlays overlays(FlexArchive(sample::wpnovlay_file(sample::sample_anim_actions()), "WPNOVLAY.DAT"));
        DataSourceInfo info;
        // Picks the animation table, the overlays and shape entry 1 out of the sequel files by
        // their paths.
        for (const auto& [name, bytes] : sample::sequel_files(with_27)) {
            if (name == "STATIC/ANIM.DAT") info.anim_dat = bytes;
            if (name == "STATIC/WPNOVLAY.DAT") info.wpnovlay_dat = bytes;
            if (name == "STATIC/SHAPES.FLX") info.first_shape = copy_entry(bytes, 1);
        }
        ImportedMoves moves;
        EXPECT_EQ(import_sequel_moves(moves, std::move(info), frames_of(shape), anim, overlays), with_27);
        // A successful import appends exactly three frames.
        EXPECT_EQ(shape.frames.size(), own_count + (with_27 ? 3 : 0));
        if (with_27) {
            EXPECT_EQ(frame_numbers(&move_of(moves, 51).imported_action), cycle({0}));
        }
    }
}

TEST(SequelMovesSwitch, SwapsEachMoveWithItsOwnOptionAndKeepsBothForms) {
    GameAvatar game;
    ImportedMoves moves;
    ASSERT_TRUE(import_sequel_moves(moves, test::sequel_source(test::sequel_anim_table()), frames_of(game.shape),
                                    game.anim, game.overlays));

    // With both options on, actions 5 and 52 and overlays 5 and 27 take their sequel forms, and
    // the overlay table grows from 6 to 54 entries.
    switch_imported_moves(moves, game.anim, game.overlays, true, true);
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({0, 3}));
    EXPECT_EQ(frame_numbers(game.anim.action(1, 52)), cycle({4}));
    EXPECT_EQ(overlay(game.overlays, 5), (Bytes{5, test::sequel_mark}));
    EXPECT_EQ(overlay(game.overlays, 27), (Bytes{27, test::sequel_mark}));
    EXPECT_EQ(game.overlays.count(), 54u);

    // Front roll off: the game's own action 5 and overlay 5 return; the crouched steps stay.
    switch_imported_moves(moves, game.anim, game.overlays, false, true);
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({2}));
    EXPECT_EQ(overlay(game.overlays, 5), (Bytes{5, test::game_mark}));
    EXPECT_EQ(frame_numbers(game.anim.action(1, 52)), cycle({4}));

    // Crouched steps off: the game has none of those actions, so they are cleared.
    switch_imported_moves(moves, game.anim, game.overlays, true, false);
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({0, 3}));
    EXPECT_EQ(game.anim.action(1, 52), nullptr);
    EXPECT_TRUE(overlay(game.overlays, 27).empty());

    // Unchanged options leave the tables alone, even where something else changed them since.
    game.anim.set_action(1, 5, std::nullopt);
    // The options match the previous call, so the action 5 that set_action cleared is left as it
    // is.
    switch_imported_moves(moves, game.anim, game.overlays, true, false);
    EXPECT_EQ(game.anim.action(1, 5), nullptr);
}

TEST(SequelMovesSwitch, DoesNothingWithoutAnImport) {
    GameAvatar game;
    ImportedMoves moves;
    // An ImportedMoves that never imported anything must leave the tables alone and not mark the
    // front roll as known.
    switch_imported_moves(moves, game.anim, game.overlays, true, true);
    EXPECT_EQ(frame_numbers(game.anim.action(1, 5)), cycle({2}));
    EXPECT_EQ(game.overlays.count(), 6u);
    EXPECT_FALSE(moves.front_roll_known);
}

}  // namespace
}  // namespace halvrost
