#pragma once
// NewGameMenu: the chooser that NEW GAME (or the title list) opens: a title and four rows drawn
// from screen shapes, of which the player picks one (the difficulty, 1 to 4).

#include <array>
#include <cstdint>

#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"

namespace halvrost {

namespace screen_shape {
inline constexpr std::uint16_t new_game_title = 73;  // the rows are 74 to 77
}  // namespace screen_shape

class NewGameMenu {
public:
    static constexpr std::int32_t row_count = 4;

    // The chosen row is the opener's (1 to 4, 0 when never set), so the chooser reopens on it; it
    // and the cache must outlive the chooser.
    NewGameMenu(ShapeCache& cache, std::int32_t& chosen_row);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    void mouse_move(std::int32_t x, std::int32_t y);
    void mouse_up(std::int32_t x, std::int32_t y);

    // The picked row, 0 when the player backed out.
    std::int32_t result() const { return result_; }
    bool done() const { return done_; }
    // Row r (1 to 4) is rows()[r - 1].
    const std::array<LayerRect, row_count>& rows() const { return rows_; }

private:
    // The row (1 to 4) whose rectangle holds the point, 0 for none.
    std::int32_t row_at(std::int32_t x, std::int32_t y) const;

    ShapeCache* cache_;
    std::int32_t* chosen_row_;
    std::array<LayerRect, row_count> rows_{};
    std::int32_t pressed_row_ = 0;
    std::int32_t result_ = 0;
    bool done_ = false;
};

}  // namespace halvrost
