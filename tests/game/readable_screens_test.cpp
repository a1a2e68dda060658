// The sample data's screens as a newcomer reads them in a game, each opened by the keys that open
// it: letters count where they stand out from their ground with a readable contrast.
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"
#include "support/screen_text.h"
#include "ui/layer_geometry.h"
#include "ui/shape_dialog.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"

namespace halvrost::testing::readable {
namespace {

// A key as the window reports it: PC scan code, extended flag and character.
struct Stroke {
    std::uint8_t scan;
    std::uint8_t character = 0;
    bool extended = false;
    std::uint16_t modifiers = 0;
};
constexpr Stroke f4{0x3E}, f5{0x3F}, yes_key{0x15, 'y'}, escape{0x01, 27};
constexpr Stroke alt_x{0x2D, 'x', false, key_mod::alt};

void press(Game& game, const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
        game.key_event(s.scan, s.extended, true, s.modifiers, s.character);
        game.key_event(s.scan, s.extended, false, s.modifiers, 0);
    }
}

Surface8 rendered(Game& game) {
    Surface8 frame(640, 480, 0);
    game.render(frame, nullptr);
    return frame;
}

template <typename Screen>
const Screen* screen(Game& game) {
    return dynamic_cast<const Screen*>(game.modal());
}

std::size_t marks_in(Game& game, const Surface8& frame, const LayerRect& r) {
    return letter_marks(frame, game.world().palette, r.x0, r.y0, r.x1, r.y1);
}

// Each question and notice of the function keys, Alt+X and the notices after a save and a load, as
// a new game shows it over the world: its picture carries its words, with its buttons' answers.
TEST(ReadableScreens, QuestionsAndNoticesCarryTheirWords) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    struct Case {
        const char* name;
        std::vector<Stroke> keys;
        bool load_tick;
    };
    const Case cases[] = {
        {"F5, the quick save question", {f5}, false}, {"the notice after the quick save", {f5, yes_key}, false},
        {"F4, the quick load question", {f4}, false}, {"the notice after the quick load", {f4, yes_key}, true},
        {"Alt+X, the quit question", {alt_x}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(*game, c.keys);
        if (c.load_tick) game->tick(capture_dt);
        const auto* dialog = screen<ShapeDialog>(*game);
        ASSERT_NE(dialog, nullptr);
        // A title and the keys that answer it: a dozen letters at least.
        EXPECT_GE(marks_in(*game, rendered(*game), dialog->rect()), 12u);
        press(*game, {escape});
        ASSERT_EQ(game->modal(), nullptr);
    }
}

}  // namespace
}  // namespace halvrost::testing::readable
