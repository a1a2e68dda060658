// Any terminal text (any bytes, with or without a 0 byte) typed out with keys and clicks chosen by
// the input: the terminal never shows more than its text, never lays a page past its 13 rows,
// draws a whole page at every 16th step, and closes after a bounded number of ticks once Esc is
// pressed at the end.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "sample-data/fonts_data.h"
#include "sample-data/shapes_data.h"
#include "ui/computer_gump.h"
#include "ui/screen_keys.h"

namespace {

using namespace halvrost;

// A tick step long enough for any pause, so each update may reveal a character.
constexpr std::uint32_t tick_step = 45;
// Each draw lays out the whole page: every 16th step still meets each kind of page state, and
// the steps (twice the text's length) then cost little more than the typing.
constexpr std::size_t draw_every = 16;

void press(ComputerGump& gump, std::uint8_t choice) {
    switch (choice % 6) {
        case 0: gump.key(screen_key::escape); break;
        case 1: gump.key(screen_key::enter); break;
        case 2: gump.key('a'); break;
        case 3: gump.mouse_down(choice, choice); break;
        default: break;  // no input this tick
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FlexArchive gumps(sample::gumps_file(), "GUMPS.FLX");
    static ShapeCache shapes(gumps, shape_header_form::screen);
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    // Nothing reads the layer back: one serves every input.
    static Surface8 layer(640, 480, 0);
    if (size < 1) return 0;
    // Byte 0 says how many input bytes steer the keys; the rest is the text.
    const std::size_t key_bytes = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* keys = data + 1;
    const std::string text(reinterpret_cast<const char*>(data + 1 + key_bytes), size - 1 - key_bytes);
    std::size_t sounds = 0;
    ComputerGump gump(shapes, fonts, text, [&sounds](int) { ++sounds; }, 640, 480);
    if (gump.text().size() != text.size()) std::abort();
    std::uint32_t tick = 0;
    // Each step reveals a character, turns a page or closes: twice the text's length and some
    // more is enough for any choice of keys.
    const std::size_t steps = 2 * text.size() + key_bytes + 4;
    for (std::size_t step = 0; step < steps && !gump.finished(); ++step, tick += tick_step) {
        if (step < key_bytes) press(gump, keys[step]);
        else if (gump.more()) gump.key('a');
        gump.update(tick);
        if (gump.shown() > gump.text().size()) std::abort();
        if (step % draw_every == 0) gump.draw(layer);
    }
    for (int i = 0; i < 3 && !gump.finished(); ++i, tick += tick_step) {
        gump.key(screen_key::escape);
        gump.update(tick);
    }
    if (!gump.finished()) std::abort();
    if (sounds > text.size() + key_bytes + 1) std::abort();
    return 0;
}
