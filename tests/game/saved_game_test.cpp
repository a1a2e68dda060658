// Saved games: the file layout, the round trip, the failures and their texts, the entries that a
// load reads with care, the menus' space rule, the autosave and the falls under way when saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/capture_rules.h"
#include "game/saved_game_file.h"
#include "game_fixture.h"
#include "gamedata/data_files.h"
#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"
#include "sample-data/music_data.h"
#include "saved_game_files.h"
#include "support/error_text.h"
#include "ui/save_slots.h"
#include "usecode/uc_machine.h"
#include "world/anim/action_numbers.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/physics/gravity.h"
#include "world/world.h"

namespace halvrost {
namespace {

using testing::capture_dt;
using testing::error_text;
using testing::GameFolder;
namespace fs = std::filesystem;
namespace entry = saved_game_entry;

// The entry table starts at byte 128 and holds 8 bytes per entry: a u32 offset, then a u32 size.
// Data starts after 1024 such slots: 128 + 1024 * 8 = 8320.
constexpr std::size_t table_offset = 128, data_offset = 8320;

// A game just arrived at its start.
class SavedGameTest : public ::testing::Test {
protected:
    // folder is declared before game, so it is already built when make_started_game runs on it.
    SavedGameTest() : game(folder.make_started_game()) {}

    fs::path slot_file(int slot) const { return save_slot_path(game->save_folder(), slot); }
    // This dereferences without a null check. A test that destroys the player must reload a save
    // that has one before it calls this.
    const Item& player() { return *game->world().find_item(item_id::player); }

    GameFolder folder;
    std::unique_ptr<Game> game;
};

TEST_F(SavedGameTest, FileLayout) {
    // The 40-character name is longer than entry 9 can hold. The entry keeps 31 characters and a
    // zero in 32 bytes, as checked below.
    game->set_slot_name(1, std::string(40, 'n'));
    game->save(1);
    const Bytes bytes = read_whole_file(slot_file(1));
    // The header is 82 bytes of 0x1A, a u16 of 0, a u32 of 1024 (the entry count that the loop
    // below walks), a u32 of 1, and zeros up to the table at 128.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 82, [](std::uint8_t b) { return b == 0x1A; }));
    EXPECT_EQ(read_u16(bytes, 82), 0);
    EXPECT_EQ(read_u32(bytes, 84), 1024u);
    EXPECT_EQ(read_u32(bytes, 88), 1u);
    EXPECT_TRUE(std::all_of(bytes.begin() + 92, bytes.begin() + 128, [](std::uint8_t b) { return b == 0; }));

    struct Written {
        std::uint32_t entry;
        std::optional<std::uint32_t> size;  // none: as built
    };
    // The entries sit back to back from data_offset in exactly this order. A size is given where
    // it is fixed; an empty size marks an entry whose length depends on the world.
    const Written order[] = {{9, 32},      {90, 1},  {91, 1},       {0, 204'800},  {1, 16'410},
                             {10, 30'976}, {20, 21}, {50, {}},      {51, {}},      {52, {}},
                             {60, 66},     {70, 2},  {71, 2}};
    std::uint32_t next = data_offset;
    std::vector<std::uint32_t> written;
    for (const Written& w : order) {
        const std::uint32_t offset = read_u32(bytes, table_offset + 8 * w.entry);
        const std::uint32_t size = read_u32(bytes, table_offset + 8 * w.entry + 4);
        EXPECT_EQ(offset, next) << w.entry;
        if (w.size) {
            EXPECT_EQ(size, *w.size) << w.entry;
        }
        // Each entry must start where the last one ended. For example, entry 9 at 8320 with size
        // 32 puts entry 90 at 8352.
        next = offset + size;
        written.push_back(w.entry);
    }
    // The file ends right after the last entry, with no padding.
    EXPECT_EQ(bytes.size(), next);
    // Every entry not written has a zero offset and a zero size. This is the form that
    // rewrite_saved_game treats as absent.
    for (std::uint32_t n = 0; n < 1024; ++n) {
        if (std::find(written.begin(), written.end(), n) != written.end()) continue;
        EXPECT_EQ(read_u32(bytes, table_offset + 8 * n), 0u) << n;
        EXPECT_EQ(read_u32(bytes, table_offset + 8 * n + 4), 0u) << n;
    }
    const FlexArchive archive = open_flex_archive(slot_file(1));
    Bytes description(32, 0);
    std::fill_n(description.begin(), 31, 'n');
    // The spans point into archive, which outlives them within this test.
    const ByteSpan nine = archive.entry(entry::description);
    EXPECT_EQ(Bytes(nine.begin(), nine.end()), description);
    const ByteSpan globals = archive.entry(entry::script_globals);
    const ByteSpan live = game->usecode().saved_globals();
    EXPECT_TRUE(std::equal(globals.begin(), globals.end(), live.begin(), live.end()));
    // slot_description reads the name back without its trailing zero.
    EXPECT_EQ(slot_description(bytes), std::string(31, 'n'));
}

TEST_F(SavedGameTest, SaveLoadSaveGivesTheSameBytes) {
    // The 30 ticks move the world away from its start, so the save holds more than the initial
    // state.
    for (int i = 0; i < 30; ++i) game->tick(capture_dt);
    // A load drops flag bit 0x0001, which the map keeps on contained records: the round trip
    // starts from a loaded game.
    game->save(3);
    game->load_slot(3);
    game->tick(capture_dt);
    game->save(3);
    // first is the save of a game that was itself loaded. Loading it and saving again must give
    // the same bytes.
    const Bytes first = read_whole_file(slot_file(3));
    game->load_slot(3);
    EXPECT_EQ(game->world().check_invariants(), "");
    game->save(3);
    EXPECT_EQ(read_whole_file(slot_file(3)), first);
}

TEST_F(SavedGameTest, SaveFailuresAndTheirTexts) {
    game->save(1);
    const Bytes before = read_whole_file(slot_file(1));
    // A directory placed at the temporary path makes the write fail. The error names the ".tmp"
    // path, and the finished save in the slot file is left as it was.
    fs::create_directory(fs::path(slot_file(1).string() + ".tmp"));
    EXPECT_EQ(error_text([&] { game->save(1); }), "cannot write " + slot_file(1).string() + ".tmp");
    EXPECT_EQ(read_whole_file(slot_file(1)), before);  // the previous save is intact

    // The slot number is checked first; 0 and 14 are rejected with their own text.
    EXPECT_EQ(error_text([&] { game->save(0); }), "no save slot 0");
    EXPECT_EQ(error_text([&] { game->save(14); }), "no save slot 14");

    const fs::path blocked = folder.folder() / "a-file";
    write_file_replacing(blocked, Bytes{1});
    // The expected text comes from the filesystem call itself, because a folder cannot be created
    // under a regular file. This keeps the test independent of the platform's wording.
    const std::string folder_error = error_text([&] { fs::create_directories(blocked / "SAVEGAME"); });
    ASSERT_FALSE(folder_error.empty());
    game->set_save_folder(blocked / "SAVEGAME");
    // The save fails with exactly the filesystem's error while making its folder.
    EXPECT_EQ(error_text([&] { game->save(1); }), folder_error);

    // The reporting variant returns false and shows the same error text in a message box, behind a
    // fixed prefix.
    EXPECT_FALSE(game->save_with_report(14));
    ASSERT_NE(game->message_box(), nullptr);
    EXPECT_EQ(game->message_box()->text(), "ERROR:\n\nUnable to save game.\n\nno save slot 14");
}

TEST_F(SavedGameTest, FailedLoadsKeepTheRunningGame) {
    game->save(1);
    const Bytes good = read_whole_file(slot_file(1));
    const fs::path truncated = folder.folder() / "truncated";
    // The first 4000 bytes end inside the entry table (bytes 128 to 8320), so the archive itself
    // cannot be read. The expected text is taken from the archive constructor on the same bytes.
    write_file_replacing(truncated, Bytes(good.begin(), good.begin() + 4000));
    const std::string truncated_error =
        error_text([&] { FlexArchive(Bytes(good.begin(), good.begin() + 4000), truncated.string()); });
    ASSERT_FALSE(truncated_error.empty());
    // A whole archive whose item table is cut short.
    const fs::path cut = folder.folder() / "cut";
    // Here the archive is whole, but entry 3 is only 4 bytes long, so reading the items runs past
    // the end of its data.
    testing::rewrite_saved_game(slot_file(1), cut, {{entry::items, Bytes(4, 0)}});
    // A file without the player: its item is taken out of a save.
    game->world().destroy_item(item_id::player);
    game->save(2);
    // Reloading slot 1 brings the player back, which the loop needs for player().
    game->load_slot(1);

    const struct {
        fs::path path;
        std::string text;
    } cases[] = {
        {folder.folder() / "missing", "cannot open " + (folder.folder() / "missing").string()},
        {truncated, truncated_error},
        {cut, cut.string() + ": read past end of data"},
        {slot_file(2), slot_file(2).string() + ": saved game without the player (item 1)"},
    };
    for (const auto& c : cases) {
        // The kernel's address and the player's x are taken before each failed load. If both are
        // unchanged afterwards, the running world was not replaced.
        const Kernel* kernel = &game->kernel();
        const std::int32_t x = player().x;
        EXPECT_EQ(error_text([&] { game->load_file(c.path); }), c.text);
        EXPECT_EQ(&game->kernel(), kernel) << "the world was not rebuilt";
        EXPECT_EQ(player().x, x);
    }
    // The failed loads leave nothing of theirs to the next one.
    const Kernel* kernel_before_reload = &game->kernel();
    // A successful load does build a new kernel, in contrast to the failed ones.
    game->load_slot(1);
    EXPECT_EQ(game->world().check_invariants(), "");
    EXPECT_NE(&game->kernel(), kernel_before_reload) << "the world was rebuilt";
    // In play the failure becomes a message box.
    fs::copy_file(truncated, slot_file(13));
    // A direct load throws this text. A requested load, checked after the tick that follows the
    // request, shows the same text in a message box and keeps the player.
    const std::string in_play_error = error_text([&] { game->load_slot(13); });
    game->request_load(13, 0);
    game->tick(capture_dt);
    ASSERT_NE(game->message_box(), nullptr);
    EXPECT_EQ(game->message_box()->text(), "ERROR:\n\nUnable to load game.\n\n" + in_play_error);
    EXPECT_NE(game->world().find_item(item_id::player), nullptr);
}

// The World a game left, or a load failed in, serves the next load and the next new game as a new
// World would: they save the same bytes as on a Game that never played.
TEST_F(SavedGameTest, AUsedWorldLoadsAndStartsAsANewOne) {
    game->save(1);
    for (int i = 0; i < 30; ++i) game->tick(capture_dt);
    game->save(2);
    // A game that never played loads slot 2 and saves slot 3, giving the reference bytes.
    const auto fresh = folder.make_game();
    fresh->load_slot(2);
    fresh->save(3);
    // Slot 4 is slot 2 with its item entry cut to 4 bytes, so loading it fails.
    testing::rewrite_saved_game(slot_file(2), slot_file(4), {{entry::items, Bytes(4, 0)}});

    // The used game loads slot 1, fails on slot 4, then loads slot 2. Its save must match the
    // never-played game's save byte for byte.
    game->load_slot(1);
    EXPECT_FALSE(error_text([&] { game->load_slot(4); }).empty());
    game->load_slot(2);
    game->save(5);
    EXPECT_EQ(read_whole_file(slot_file(5)), read_whole_file(slot_file(3)));
    // A new game after one tick must save what the fixture's freshly started game saved in slot 1.
    game->new_game(2);
    game->tick(capture_dt);
    game->save(5);
    EXPECT_EQ(read_whole_file(slot_file(5)), read_whole_file(slot_file(1)));
}

TEST_F(SavedGameTest, ShortAndMissingEntriesLoadWithTheirDefaults) {
    game->save(1);
    const fs::path edited = folder.folder() / "edited";
    const auto music = [&] { return game->audio()->music_tracks()->current_track(); };
    ASSERT_NE(game->audio(), nullptr);

    // Entry 60 of 10 bytes: the rest of the globals are zero.
    Bytes short_globals(10, 0xAB);
    testing::rewrite_saved_game(slot_file(1), edited, {{entry::script_globals, short_globals}});
    game->load_file(edited);
    EXPECT_EQ(game->usecode().globals[9], 0xAB);
    EXPECT_EQ(game->usecode().globals[10], 0);
    EXPECT_EQ(game->usecode().globals[255], 0);

    // No entry 91: the shop flag keeps its value; a present one sets it.
    game->set_shop_visited(true);
    testing::rewrite_saved_game(slot_file(1), edited, {{entry::shop_visited, std::nullopt}});
    game->load_file(edited);
    EXPECT_TRUE(game->shop_visited());
    game->load_slot(1);
    EXPECT_FALSE(game->shop_visited());

    // Music entries: restored when both hold 2 bytes, else left as the reset left them.
    sample::write_sample_music(folder.data() / "SOUND");
    Bytes track(2), flags(2);
    // Track 2 is stored as a u16 at offset 0, with both flag bytes zero. This is the one valid
    // pair in the test.
    put_u16(track, 0, 2);
    testing::rewrite_saved_game(slot_file(1), edited, {{entry::music_track, track}, {entry::music_flags, flags}});
    game->load_file(edited);
    EXPECT_EQ(music(), 2);
    // Three broken forms: a one-byte track entry, an empty flags entry, and a missing track entry.
    // None of them restores track 2.
    for (const auto& changes : {testing::EntryChanges{{entry::music_track, Bytes{2}}, {entry::music_flags, flags}},
                                testing::EntryChanges{{entry::music_track, track}, {entry::music_flags, Bytes{}}},
                                testing::EntryChanges{{entry::music_track, std::nullopt}}}) {
        // The test stops the music first and records the resulting track, so each load is compared
        // against what a reset leaves.
        game->audio()->music_tracks()->stop();
        const std::int32_t reset_track = music();
        testing::rewrite_saved_game(slot_file(1), edited, changes);
        game->load_file(edited);
        EXPECT_EQ(music(), reset_track);
    }
}

TEST(SavedGameSpace, TheMenusSaveFromHalfAMegabyte) {
    const struct {
        std::optional<std::uintmax_t> available;
        bool saves;
    } cases[] = {{500'000, true}, {499'999, false}, {0, false}, {std::nullopt, true}};
    for (const auto& c : cases) EXPECT_EQ(enough_space_to_save(c.available), c.saves) << c.available.value_or(-1);
}

TEST(SavedGameAutosave, SixtyFramesAfterArrival) {
    const GameFolder folder;
    // Passing true arms the autosave on arrival.
    const auto game = folder.make_started_game(true);
    const fs::path autosave_file = save_slot_path(game->save_folder(), 12);
    ASSERT_TRUE(game->autosave_armed());
    const std::uint32_t due = game->autosave_due();
    while (game->kernel().tick() + 1 < due) game->tick(capture_dt);
    EXPECT_FALSE(fs::exists(autosave_file));
    game->tick(capture_dt);
    ASSERT_EQ(game->kernel().tick(), due);
    ASSERT_TRUE(fs::exists(autosave_file));
    EXPECT_EQ(slot_description(read_whole_file(autosave_file)), "AUTOSAVE");
    // Slot names are indexed from zero, so slot 12's name sits at index 11.
    EXPECT_EQ(game->slot_names()[11], "AUTOSAVE");
    // The icon's time is counted in the same units that tick takes.
    EXPECT_EQ(game->autosave_icon_left(), 2'500'000u);
    EXPECT_FALSE(game->autosave_armed());
}

TEST_F(SavedGameTest, AFailedAutosaveOnlyPrintsALine) {
    std::vector<std::string> lines;
    const DiagnosticSink previous =
        set_diagnostic_sink([&](std::string_view line) { lines.emplace_back(line); });
    game->settings().autosave = true;
    const fs::path blocked = folder.folder() / "a-file";
    write_file_replacing(blocked, Bytes{1});
    // The save folder is a regular file, so the autosave's write fails.
    game->set_save_folder(blocked);
    game->autosave();
    // The previous sink is restored before the assertions, so a failing ASSERT cannot leave the
    // capturing sink installed.
    set_diagnostic_sink(previous);
    ASSERT_EQ(lines.size(), 1u);
    // Exactly one diagnostic line is printed, starting with "autosave: ". There is no message box,
    // and the icon never shows.
    EXPECT_EQ(lines[0].rfind("autosave: ", 0), 0u);
    EXPECT_EQ(game->message_box(), nullptr);
    EXPECT_EQ(game->autosave_icon_left(), 0u);
}

// A fall is not saved, the falling bit that holds back the NPC's animations is. A game saved while
// an NPC falls (by F5, or by the autosave that comes due meanwhile) loads with the NPC falling on
// from where it was saved: it lands and walks again.
TEST(SavedGameFalls, TheLoadFinishesAFallUnderWay) {
    struct Key {
        std::uint8_t scan;
        std::uint8_t character = 0;
        bool extended = false;
    };
    constexpr Key f4{0x3E}, f5{0x3F}, f6{0x40}, yes{0x15, 'y'}, enter{0x1C, 13}, up{0x48, 0, true};
    constexpr std::uint16_t npc = 9;
    constexpr std::int32_t height = 160;
    constexpr std::int32_t fall_gravity = 2;  // as a lost footing starts a fall
    struct Case {
        const char* name;
        std::uint16_t faller;
        bool autosave;  // saved by the autosave and loaded with F6, else F5 and F4
    };
    const Case cases[] = {
        {"the player, F5 then F4", item_id::player, false},
        {"the player, the autosave then F6", item_id::player, true},
        {"an NPC beside the player, F5 then F4", npc, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        const auto game = folder.make_started_game(c.autosave);
        // A tap is a press followed by a release. The character is given only on the press.
        const auto tap = [&](Key key) {
            game->key_event(key.scan, key.extended, true, 0, key.character);
            game->key_event(key.scan, key.extended, false, 0, 0);
        };
        const auto ticks = [&](int n) {
            for (int i = 0; i < n; ++i) game->tick(capture_dt);
        };
        World& world = game->world();
        const Item& player = *world.find_item(item_id::player);
        if (c.faller == npc) {
            // The NPC is put 64 units to the player's right on the player's map, so it is loaded
            // and saved with the player's surroundings.
            testing::place_actor(world, npc, player.x + 64, player.y);
            world.find_item(npc)->map = static_cast<std::uint8_t>(world.map);
        }
        // This stops 5 ticks before the autosave is due. Of the 10 ticks of falling below, the
        // fifth reaches that time, so the autosave happens mid-fall.
        if (c.autosave) ticks(static_cast<int>(game->autosave_due() - game->kernel().tick()) - 5);
        const Item& faller = *world.find_item(c.faller);
        const WorldPosition ground{faller.x, faller.y, faller.z};
        // The faller is lifted 160 units above the spot it must land on again.
        world.move_item(c.faller, ground.x, ground.y, ground.z + height);
        ASSERT_NE(start_gravity(game->kernel(), world, c.faller, 0, 0, 0, fall_gravity), 0);
        ticks(10);
        if (!c.autosave) {
            tap(f5);
            tap(yes);
            tap(enter);
        }
        // The autosave writes slot 12; F5 with yes and enter writes slot 13.
        const fs::path saved = save_slot_path(game->save_folder(), c.autosave ? 12 : 13);
        ASSERT_TRUE(fs::exists(saved));
        // The load is confirmed with yes, given a tick, then closed with enter. After that, no
        // screen may remain open.
        tap(c.autosave ? f6 : f4);
        tap(yes);
        ticks(1);
        tap(enter);
        ASSERT_FALSE(game->screen_open());

        // The world is taken again after the load; the references taken before it are not used
        // from here on.
        World& loaded = game->world();
        // A z above the ground shows that the save kept the faller in the air.
        ASSERT_GT(loaded.find_item(c.faller)->z, ground.z) << "loaded in the air";
        ticks(120);
        EXPECT_EQ(loaded.world_position(*loaded.find_item(c.faller)), ground);
        // After landing, the falling bit that held back its animations is cleared.
        EXPECT_EQ(loaded.npc_record(c.faller)[npc_field::state] & npc_state::falling, 0);
        if (c.faller == item_id::player) {
            // The up key is pressed and never released, so the player keeps walking through the 30
            // ticks.
            game->key_event(up.scan, up.extended, true, 0, 0);
        } else {
            start_actor_anim(game->kernel(), loaded, game->anim_dat(),
                             {.item = npc, .action = action::walk, .direction = 4, .queue_cap = 10});
        }
        ticks(30);
        EXPECT_NE(loaded.world_position(*loaded.find_item(c.faller)), ground) << "walks";
    }
}

}  // namespace
}  // namespace halvrost
