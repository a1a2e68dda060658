#include <gtest/gtest.h>

#include "gamedata/data_files.h"
#include "sample-data/sample_data.h"
#include "support/error_text.h"
#include "support/temp_dir.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

// The generated data folder's maps and saved games, read as the game reads them.
TEST(SampleWorldFiles, MapsAndSavedGamesLoad) {
    testing::TempDir dir;
    sample::write_sample_data(dir.path());
    const FlexArchive maps = open_flex_archive(dir / "STATIC/FIXED.DAT");
    const FlexArchive globs = open_flex_archive(dir / "STATIC/GLOB.FLX");

    World world(testing::sample_shape_table());
    world.map_archive = &maps;
    world.glob_archive = &globs;
    world.change_map(1000, 1000, 0, 1);
    EXPECT_EQ(world.find_item(258)->contents.size(), 3u);
    // The glob egg near the camera came into the fast area and made its glob's two items.
    EXPECT_EQ(world.items.size(), 24u + 2);

    World loaded(testing::sample_shape_table());
    EXPECT_EQ(loaded.load(open_flex_archive(dir / "SAVEGAME/SAVEGAME.1")), 19u);
    // Slots 2 to 10 hold the damaged forms: two fail, the others load.
    const std::string expected[] = {"read past end of data", "", "read past end of data", "", "", "", "", "", ""};
    for (int slot = 2; slot <= 10; ++slot) {
        World fresh(testing::sample_shape_table());
        EXPECT_EQ(testing::error_text([&] { fresh.load(open_flex_archive(dir / ("SAVEGAME/SAVEGAME." + std::to_string(slot)))); }),
                  expected[slot - 2])
            << slot;
    }
}

}  // namespace
}  // namespace halvrost
