// What the editor learns from the game data: the TRIGGER class and its callers, the aiming shapes
// and the link settings of the shipped maps.
#include "editor/shipped_knowledge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/flex_archive.h"
#include "map_item_maker.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/usecode_classes.h"
#include "usecode_classes_maker.h"

namespace halvrost::editor {
namespace {

using test::classes_of;
using test::make_item;

// The packed shape every device in add_pair aims at. Pairs whose partner is another shape (40
// below) do not count as aimed.
constexpr std::uint16_t target = 0x123;

// One class whose function 1 is the given raw bytes followed by a return.
Bytes class_with(std::initializer_list<std::uint8_t> bytes) {
    sample::UsecodeAssembler code;
    code.function(1).raw(bytes).emit(sample::uc::ret);
    return code.build_class(2);
}

TEST(EditorShippedKnowledge, TriggerClassIsNamedExactlyAndCallersGetBits) {
    std::vector<sample::UsecodeClassEntry> entries(0xA03);
    const Bytes body = class_with({});
    // An exact name outside the searched range, so it is skipped.
    entries[0x11] = {"TRIGGER", body};  // below the range
    entries[0xA00] = {"TRIGGERS", body};
    entries[0xA01] = {"TRIGGE", body};
    entries[0xA02] = {"TRIGGER", body};
    // CALLS and SPAWNS both hold 0x02 0x0A, the low and high bytes of 0xA02, and are marked.
    // DECOY's 0x00 0x0A names 0xA00 and SHORT has no readable function, so neither is marked.
    entries[5] = {"CALLS", class_with({0x11, 0x02, 0x0A})};
    entries[6] = {"SPAWNS", class_with({0x57, 0x00, 0x00, 0x02, 0x0A})};
    entries[7] = {"DECOY", class_with({0x11, 0x00, 0x0A})};
    entries[8] = {"SHORT", Bytes(11, 0x11)};
    const UsecodeClasses classes = classes_of(entries);
    ASSERT_EQ(find_trigger_class(classes), 0xA02);
    const ClassBits bits = trigger_class_bits(classes, 0xA02);
    EXPECT_EQ(bits.size(), class_bits_limit);
    std::vector<std::size_t> set;
    for (std::size_t n = 0; n < bits.size(); ++n)
        if (bits[n]) set.push_back(n);
    EXPECT_EQ(set, (std::vector<std::size_t>{5, 6}));

    // Without a body the name alone does not count. The search then gives 0, and the bits are
    // sized to the class count with none set.
    entries[0xA02] = {"TRIGGER", std::nullopt};  // named but without a body
    entries.resize(0x20);
    const UsecodeClasses none = classes_of(entries);
    EXPECT_EQ(find_trigger_class(none), 0);
    const ClassBits clear = trigger_class_bits(none, 0);
    EXPECT_EQ(clear.size(), 0x20u);
    EXPECT_EQ(std::count(clear.begin(), clear.end(), true), 0);
}

// A device of `shape` with link `link` aiming at `target` through its packed shape, set up as
// (argument, map bits), and its partner of `partner_shape`, both in a map of their own area.
void add_pair(std::vector<MapItem>& map, std::uint16_t shape, std::uint16_t partner_shape, std::uint8_t link,
              std::uint8_t argument = 0, std::uint8_t map_bits = 0) {
    // The device's id is n+1 and its partner's n+2, 10 units apart. Each pair starts 3000 units
    // times the current item count along x, keeping pairs apart.
    const auto n = static_cast<std::int32_t>(map.size());
    MapItem device = make_item(n + 1, shape, 0, static_cast<std::uint16_t>(argument << 8 | link), 0, 0, 3000 * n);
    // The packed shape is set first, so the mask on the next line keeps its bits 5-7 and replaces
    // only the low five bits with map_bits.
    device.set_packed_shape(target);
    device.map = static_cast<std::uint8_t>((device.map & 0xE0) | map_bits);
    MapItem partner = make_item(n + 2, partner_shape, 0, link, 0, 0, 3000 * n + 10);
    map.push_back(device);
    map.push_back(partner);
}

// Every shape has family 0 and every class a script, so only link, aim and the shape bits decide.
LevelInfo scripted_info() {
    LevelInfo info;
    info.family = [](std::uint16_t) -> std::uint8_t { return 0; };
    info.has_script = [](std::uint16_t) { return true; };
    return info;
}

TEST(EditorShippedKnowledge, AimingShapesNeedThreeAimedAndSixtyPercent) {
    struct Case {
        std::uint16_t shape;
        int aimed, other;
        bool bit;
    };
    // Traced: shape 10 aims 3 of 5 (60%), yes. Shape 11 aims 2 of 2, too few. Shape 12 aims 3 of 6
    // (50%), too low. Shape 13 aims 4 of 4, yes.
    const Case cases[] = {{10, 3, 2, true}, {11, 2, 0, false}, {12, 3, 3, false}, {13, 4, 0, true}};
    std::vector<std::vector<MapItem>> maps;
    // Marks the candidate shapes. Shape 40 is left clear, so partners never become aiming shapes.
    ClassBits bits(64, false);
    for (const Case& c : cases) {
        bits[c.shape] = true;
        std::vector<MapItem> map;
        std::uint8_t link = 1;
        for (int i = 0; i < c.aimed; ++i) add_pair(map, c.shape, target, link++);
        for (int i = 0; i < c.other; ++i) add_pair(map, c.shape, 40, link++);
        // A lone device at x 90000 has no partner of its link, so it adds neither an aimed nor an
        // other pair.
        map.push_back(make_item(999, c.shape, 0, 0x77, 0, 0, 90000));  // no partner: not seen
        maps.push_back(std::move(map));
    }
    const ClassBits aiming = learn_aiming_shapes(maps, scripted_info(), bits);
    for (const Case& c : cases) EXPECT_EQ(aiming[c.shape], c.bit) << c.shape;
    EXPECT_FALSE(aiming[40]);
}

TEST(EditorShippedKnowledge, LinkSettingsTakeTheCommonestPairAndTiesSortFirst) {
    std::vector<MapItem> map;
    add_pair(map, 10, target, 1, 2, 5);
    add_pair(map, 10, target, 2, 2, 5);
    add_pair(map, 10, target, 3, 1, 3);
    add_pair(map, 10, 40, 4, 9, 9);  // not aimed: not counted
    add_pair(map, 11, target, 5, 0, 7);
    add_pair(map, 11, target, 6, 0, 7);
    ClassBits bits(64, false);
    bits[10] = bits[11] = true;
    // Keys are shape << 16 | target. every_shape_key | target pools all aimed pairs whatever the
    // device shape.
    const LinkSettings settings = learn_link_settings({map}, scripted_info(), bits);
    ASSERT_EQ(settings.size(), 3u);
    const auto expect = [&](std::uint32_t key, LinkSetting want) {
        const LinkSetting& got = settings.at(key);
        EXPECT_EQ(got.argument, want.argument) << key;
        EXPECT_EQ(got.map_bits, want.map_bits) << key;
        EXPECT_EQ(got.count, want.count) << key;
        EXPECT_EQ(got.total, want.total) << key;
    };
    // Shape 10 has (2, 5) twice and (1, 3) once. The pair aimed at shape 40 stays out of the
    // total.
    expect(10u << 16 | target, {.argument = 2, .map_bits = 5, .count = 2, .total = 3});
    expect(11u << 16 | target, {.argument = 0, .map_bits = 7, .count = 2, .total = 2});
    // Pooled, (2, 5) and (0, 7) tie at 2 of 5, and the tie goes to (0, 7), the pair that sorts
    // first.
    expect(every_shape_key | target, {.argument = 0, .map_bits = 7, .count = 2, .total = 5});
}

TEST(EditorShippedKnowledge, BusiestMapCountsWholeRecords) {
    EXPECT_EQ(max_map_records({}), 0u);
    // A trailing partial record is not counted, and an empty entry gives 0. The result is the
    // largest count over all maps.
    EXPECT_EQ(max_map_records({Bytes(47), Bytes(), Bytes(33)}), 2u);
}

}  // namespace
}  // namespace halvrost::editor
