// The marks room of the sample data, read through the engine's own readers: shots mark only the
// items that may carry marks, and the marks change the drawn frame only on the marked items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gamedata/data_files.h"
#include "gamedata/surface8.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/effects/impact_marks.h"
#include "render/effects/mark_items.h"
#include "sample-data/marks_room_data.h"
#include "support/sample_map_view.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

TEST(MarksRoom, ShotsMarkOnlyMarkableItemsAndDrawOnThem) {
    SampleMapView room(sample::marks_room_map);
    const World& world = room.world;
    const Palette palette = read_palette(room.dir / "STATIC/GAMEPAL.PAL");
    ImpactMarks marks;
    marks.prepare_frame(world, palette, {.impact = true});

    std::map<std::uint16_t, bool> shot;  // item id -> markable
    for (const std::uint16_t id : world.items_in_area(2000, 2000, 2400, 2400)) {
        const Item& item = *world.find_item(id);
        const MarkBox box = mark_box(world, item);
        // A plain shot on the middle of the item's maximum-x face.
        marks.on_hit(world, id, {box.x1, (box.y0 + box.y1) / 2, (box.z0 + box.top) / 2}, 1);
        shot[id] = can_hold_marks(world, item);
    }
    std::size_t unmarkable = 0;
    for (const auto& [id, markable] : shot) {
        const std::uint16_t item = id;
        const bool marked = std::any_of(marks.marks().begin(), marks.marks().end(), [&](const Mark& m) { return m.item == item; });
        EXPECT_EQ(marked, markable) << "item " << id << " of shape " << world.find_item(id)->shape;
        unmarkable += markable ? 0 : 1;
    }
    EXPECT_EQ(unmarkable, 4u) << "shape 473, the shape with flags 0x10000 and 0x200000, the pane, the invisible crate";
    namespace items = sample::marks_room;
    EXPECT_EQ(shot.size(), items::floor_tiles + items::walls + 6u + items::target_walls + items::arrival_items);

    marks.prepare_frame(world, palette, {.impact = true});
    // The room's screen box: x from (x - y) / 2, y from (x + y) / 4, around (0, 1088).
    const ViewOrigin origin{-320, 812};
    const std::vector<DrawItem> list = build_draw_list(world, room.cache, origin, 640, 480, nullptr, nullptr);
    Surface8 plain(640, 480, 0), marked(640, 480, 0);
    draw_items(plain, list, &room.blend, nullptr);
    std::size_t changed_on_unmarkable = 0;
    draw_items(marked, list, &room.blend, [&](Surface8& s, const DrawItem& e) {
        const std::vector<std::uint8_t> before = s.pixels;
        marks.draw_item(s, e);
        if (!shot[e.item->id] && s.pixels != before) ++changed_on_unmarkable;
    });
    EXPECT_NE(plain.pixels, marked.pixels);
    EXPECT_EQ(changed_on_unmarkable, 0u);
}

}  // namespace
}  // namespace halvrost::testing
