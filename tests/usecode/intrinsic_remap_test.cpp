/*
 * Tests the tables that turn intrinsic numbers written in an edition's script data into engine
 * numbers. It covers which table select_intrinsic_remap picks for an edition, sample entries of
 * table A (intrinsic_remap_us_101, 308 entries) and table B (intrinsic_remap_us, 311 entries), and
 * that UCMachine sends each call through machine.remap. It also checks the inverse lookup used to
 * write sample scripts. Finally, every generated data folder must run its world scripts with no
 * unresolved call.
 */
#include <gtest/gtest.h>

#include "gamedata/game_data_version.h"
#include "item_world.h"
#include "sample-data/sample_data.h"
#include "sample-data/world_usecode_data.h"
#include "script_vm.h"
#include "support/error_text.h"
#include "support/temp_dir.h"
#include "usecode/intrinsic_remap.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ScriptVm;
namespace uc = sample::uc;

// Only a language of exactly "US" selects a table. Version "1.01" selects the 308-entry one, and
// any other version, even an empty string or "1.01 " with a trailing space, selects the 311-entry
// one. A lower-case "us", another language, or an empty language gives an empty span, meaning no
// remap.
TEST(IntrinsicRemap, ChosenByLanguageAndExactVersion) {
    struct Case {
        GameDataVersion edition;
        std::size_t size;
    };
    const Case cases[] = {
        {{"1.01", "US"}, 308}, {{"1.23", "US"}, 311}, {{"", "US"}, 311},   {{"1.01 ", "US"}, 311},
        {{"1.01", "us"}, 0},   {{"1.08", "FR"}, 0},   {{"1.07", "DE"}, 0}, {{"1.01", ""}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select_intrinsic_remap(c.edition).size(), c.size) << c.edition.language << " " << c.edition.version;
}

// Each pair is data number to engine number, e.g. A maps 98 to 25 and B maps 305 to 242. Both
// tables map 283 or 310 to no_intrinsic or 308, and the final loop bounds every entry to 0..308 or
// no_intrinsic.
TEST(IntrinsicRemap, TablesMapTheirRuns) {
    const auto a = intrinsic_remap_us_101();
    const auto b = intrinsic_remap_us();
    const std::pair<std::uint16_t, std::uint16_t> table_a[] = {
        {0, 0}, {24, 24}, {25, 31}, {28, 26}, {60, 45}, {98, 25}, {109, 43}, {224, 121}, {254, 28},
        {283, no_intrinsic}, {295, 119}, {303, 38}, {307, 308},
    };
    for (const auto& [data, engine] : table_a) EXPECT_EQ(a[data], engine) << "A " << data;
    const std::pair<std::uint16_t, std::uint16_t> table_b[] = {
        {42, 42}, {43, 46}, {61, 45}, {111, 43}, {206, 44}, {289, 289}, {294, 290}, {305, 242}, {310, 308},
    };
    for (const auto& [data, engine] : table_b) EXPECT_EQ(b[data], engine) << "B " << data;
    for (const auto table : {a, b})
        for (const std::uint16_t engine : table) EXPECT_TRUE(engine <= 308 || engine == no_intrinsic);
}

// Calls data intrinsic `number` once under a remap; the engine numbers that were reached.
struct RemapCall {
    // Builds a one-function class that calls intrinsic `number` and returns, then spawns it under
    // the given remap. Only engine 43 is bound, so `called` counts the calls that map to 43, and
    // `missing` holds the engine number of any other call with its count. The lambda captures
    // this, which is only used while the machine exists inside the constructor.
    RemapCall(std::span<const std::uint16_t> remap, std::uint16_t number) {
        UsecodeAssembler a;
        a.function(1).emit(uc::call_intrinsic, {0, number}).emit(uc::ret);
        ScriptVm vm(a);
        vm.machine.remap = remap;
        vm.machine.set_intrinsic(43, [this](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return ++called; });
        vm.machine.spawn(0, 1, 0, {});
        missing = vm.machine.missing_calls;
    }
    int called = 0;
    std::map<std::uint16_t, std::uint32_t> missing;
};

TEST(IntrinsicRemap, CallsGoThroughTheTable) {
    // B maps data 111 to engine 43. B maps 310 to 308, which nothing binds, so it is recorded as
    // missing under 308.
    EXPECT_EQ(RemapCall(intrinsic_remap_us(), 111).called, 1);
    EXPECT_EQ(RemapCall(intrinsic_remap_us(), 310).missing, (std::map<std::uint16_t, std::uint32_t>{{308, 1}}));
    // A maps 283 to no_intrinsic, and the call is recorded under that value.
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 283).missing,
              (std::map<std::uint16_t, std::uint32_t>{{no_intrinsic, 1}}));
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 109).called, 1);
    // Past the table the number passes unchanged.
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 311).missing, (std::map<std::uint16_t, std::uint32_t>{{311, 1}}));
    // With an empty remap every number passes unchanged, so 43 reaches the bound intrinsic and 512
    // is missing as itself.
    EXPECT_EQ(RemapCall({}, 43).called, 1);
    EXPECT_EQ(RemapCall({}, 512).missing, (std::map<std::uint16_t, std::uint32_t>{{512, 1}}));
}

TEST(IntrinsicRemap, SampleScriptsWriteTheEditionsDataNumbers) {
    // The inverse of the remap: it finds the data number whose entry is the engine number. For
    // example, engine 43 is data 109 in A and 111 in B. With no remap, or for a number past the
    // table, it returns the number unchanged.
    EXPECT_EQ(sample::data_intrinsic_number({}, 43), 43);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us_101(), 43), 109);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 43), 111);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 2), 2);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 400), 400);
    // No data number of table A reaches engine 300.
    EXPECT_NE(testing::error_text([] { sample::data_intrinsic_number(intrinsic_remap_us_101(), 300); }), "");
}

// Every data folder the generator writes is recognised as an edition whose remap fits the
// numbers of its scripts: the world scripts, written with that edition's data numbers, step the
// frame of a used item.
TEST(IntrinsicRemap, SampleDataFoldersRunTheWorldScripts) {
    // Writes the sample data under a temporary folder; each case then recognises the edition of
    // one folder and selects its remap.
    testing::TempDir dir;
    sample::write_sample_data(dir / "data");
    struct Case {
        const char* folder;
        std::size_t remap_size;
    };
    const Case cases[] = {
        {"data", 0},  // the main folder holds an edition without a remap
        {"data/editions/french-1.08", 0},
        {"data/editions/german-1.07", 0},
        {"data/editions/french-unkcoff", 0},
        {"data/editions/english-1.01", 308},
        {"data/editions/us-1.23", 311},
        {"data/editions/us-unkcoff", 311},
    };
    // The id of the item placed and used in each world, not an intrinsic number.
    constexpr std::uint16_t used = 300;
    for (const Case& c : cases) {
        const std::span<const std::uint16_t> remap = select_intrinsic_remap(recognise_game_data(dir / c.folder));
        EXPECT_EQ(remap.size(), c.remap_size) << c.folder;
        // The archive is written with this edition's data numbers and the machine translates them
        // back through the same remap. An empty missing_calls therefore shows that every call the
        // use script made reached a bound intrinsic.
        testing::ItemWorld w(sample::sample_world_usecode_archive(remap));
        w.machine.remap = remap;
        w.add(used, sample::world_class::usable_shape).frame = 3;
        w.world.hooks.script_event(used, 1);
        EXPECT_EQ(w.world.find_item(used)->frame, 4) << c.folder;
        EXPECT_TRUE(w.machine.missing_calls.empty()) << c.folder;
    }
}

}  // namespace
}  // namespace halvrost
