#pragma once
// ShapeDialog: the modal screen of the short notices and yes/no questions. The whole dialog, text
// included, is one screen shape in the game data's language; the dialog centres it on the layer
// and adds its answer buttons from other screen shapes. A question answers 1 for yes and 0 for no;
// a notice answers 1 for its button and 0 for Enter or Esc.

#include <cstdint>

#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"
#include "ui/modal_gump.h"
#include "ui/shape_buttons.h"

namespace halvrost {

namespace screen_shape {
inline constexpr std::uint16_t yes_button = 19;
inline constexpr std::uint16_t no_button = 20;
inline constexpr std::uint16_t quit_question = 21;  // the dialog of Alt+X
inline constexpr std::uint16_t ok_button = 80;
}  // namespace screen_shape

// Button ids, which are also the dialog's results.
namespace dialog_answer {
inline constexpr std::int32_t no = 0;
inline constexpr std::int32_t yes = 1;
}  // namespace dialog_answer

class ShapeDialog final : public ModalGump {
public:
    // Centres frame 0 of `shape` (1 x 1 when missing) at x0 = (640 - w) >> 1, y0 = (479 - h) >> 1,
    // and puts its buttons at y0 + 47, their x from the game data's language (game_data_language).
    // The cache must outlive the dialog.
    ShapeDialog(ShapeCache& cache, std::uint16_t shape, bool question);

    void draw(Surface8& layer) override;
    void key(std::uint16_t code) override;
    void mouse_down(std::int32_t x, std::int32_t y) override;
    void mouse_move(std::int32_t x, std::int32_t y) override;
    void mouse_up(std::int32_t x, std::int32_t y) override;
    bool finished() const override { return finished_; }
    std::int32_t result() const override { return result_; }
    bool shows_world() const override { return true; }

    LayerRect rect() const { return rect_; }
    const ShapeButtons& buttons() const { return buttons_; }

private:
    void finish(std::int32_t result);

    ShapeCache* cache_;
    std::uint16_t shape_;
    bool question_;
    LayerRect rect_;
    ShapeButtons buttons_;
    bool finished_ = false;
    std::int32_t result_ = 0;
};

ShapeDialog make_notice_dialog(ShapeCache& cache, std::uint16_t shape);
ShapeDialog make_question_dialog(ShapeCache& cache, std::uint16_t shape);

}  // namespace halvrost
