#include <gtest/gtest.h>

#include "script_vm.h"
#include "support/error_text.h"
#include "sample-data/world_usecode_data.h"
#include "usecode/intrinsic_remap.h"

namespace halvrost {
namespace {

using sample::UsecodeAssembler;
using testing::ScriptVm;
namespace uc = sample::uc;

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
    EXPECT_EQ(RemapCall(intrinsic_remap_us(), 111).called, 1);
    EXPECT_EQ(RemapCall(intrinsic_remap_us(), 310).missing, (std::map<std::uint16_t, std::uint32_t>{{308, 1}}));
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 283).missing,
              (std::map<std::uint16_t, std::uint32_t>{{no_intrinsic, 1}}));
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 109).called, 1);
    // Past the table the number passes unchanged.
    EXPECT_EQ(RemapCall(intrinsic_remap_us_101(), 311).missing, (std::map<std::uint16_t, std::uint32_t>{{311, 1}}));
    EXPECT_EQ(RemapCall({}, 43).called, 1);
    EXPECT_EQ(RemapCall({}, 512).missing, (std::map<std::uint16_t, std::uint32_t>{{512, 1}}));
}

TEST(IntrinsicRemap, SampleScriptsWriteTheEditionsDataNumbers) {
    EXPECT_EQ(sample::data_intrinsic_number({}, 43), 43);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us_101(), 43), 109);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 43), 111);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 2), 2);
    EXPECT_EQ(sample::data_intrinsic_number(intrinsic_remap_us(), 400), 400);
    // No data number of table A reaches engine 300.
    EXPECT_NE(testing::error_text([] { sample::data_intrinsic_number(intrinsic_remap_us_101(), 300); }), "");
}

}  // namespace
}  // namespace halvrost
