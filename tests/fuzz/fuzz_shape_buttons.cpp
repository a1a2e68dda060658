// Any bytes taken as a screen-shape archive: buttons over its shapes hit exactly where their shown
// frame draws a pixel (for frames whose hot spot is their corner), presses and releases keep the
// pressed index and the reported ids valid, and dialogs over the same shapes lay out, draw and
// answer without failing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "flex_failure.h"
#include "gamedata/flex_archive.h"
#include "gamedata/languages.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/screen_frames.h"
#include "ui/shape_buttons.h"
#include "ui/shape_dialog.h"

namespace {

using namespace halvrost;

constexpr std::int32_t area = 48;
constexpr std::uint16_t button_shapes = 4;

// Hits must agree with what drawing the shown frame at the button's corner changes.
void check_hits(ShapeCache& cache, const ShapeButton& button) {
    const ShapeFrame* frame = screen_frame(cache, button.shape, button.lit ? 1 : 0);
    const bool comparable = frame && frame->x_offset == 0 && frame->y_offset == 0;
    Surface8 a(area, area, 0), b(area, area, 1);
    if (comparable) {
        frame->draw(a, button.rect.x0, button.rect.y0, false, nullptr);
        frame->draw(b, button.rect.x0, button.rect.y0, false, nullptr);
    }
    for (std::int32_t y = -1; y <= area; ++y)
        for (std::int32_t x = -1; x <= area; ++x) {
            const bool hit = button.hit_test(x, y);
            if (hit && !button.rect.contains(x, y)) std::abort();
            if (!comparable || x < 0 || y < 0 || x >= area || y >= area) continue;
            const auto i = static_cast<std::size_t>(y * area + x);
            if (hit != (a.pixels[i] == b.pixels[i])) std::abort();
        }
}

void press_everywhere(ShapeButtons& buttons) {
    for (std::int32_t y = 0; y < area; y += 3)
        for (std::int32_t x = 0; x < area; x += 3) {
            buttons.mouse_down(x, y);
            buttons.mouse_move(area - x, y);
            buttons.mouse_move(x, y);
            if (buttons.pressed() < -1 || buttons.pressed() >= static_cast<std::int32_t>(buttons.buttons().size()))
                std::abort();
            const std::int32_t id = buttons.release(x + 1, y);
            if (id < -1 || id >= button_shapes || buttons.pressed() != -1) std::abort();
        }
}

void answer_dialogs(ShapeCache& cache, std::uint8_t language) {
    set_game_data_language(language % 3);
    // Nothing reads the layer back: one serves every dialog of every input.
    static Surface8 layer(640, 480, 0);
    for (const bool question : {false, true}) {
        ShapeDialog dialog(cache, 0, question);
        dialog.draw(layer);
        const LayerRect r = dialog.rect();
        dialog.mouse_down(r.x0 + 60, r.y0 + 50);
        dialog.mouse_up(r.x0 + 60, r.y0 + 50);
        if (dialog.result() < 0 || dialog.result() > 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<FlexArchive> archive = fuzz::read_flex(Bytes(data, data + size), "GUMPS.FLX");
    if (!archive) return 0;
    ShapeCache cache(*archive, shape_header_form::screen);
    ShapeButtons buttons;
    for (std::uint16_t shape = 0; shape < button_shapes; ++shape)
        buttons.add(cache, shape, shape, 7 * shape - 5, 5 * shape - 3);
    for (const ShapeButton& button : buttons.buttons()) check_hits(cache, button);
    press_everywhere(buttons);
    for (const ShapeButton& button : buttons.buttons()) check_hits(cache, button);
    Surface8 surface(area, area, 0);
    buttons.draw(surface);
    answer_dialogs(cache, size == 0 ? 0 : data[0]);
    return 0;
}
