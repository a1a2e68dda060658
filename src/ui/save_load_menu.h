#pragma once
// SaveLoadMenu: the list of save slots, to pick a saved game to load or a slot to save into, where
// the player then types the saved game's description. Load mode lists slots 1 to 12 (12 the
// autosave), save mode slots 1 to 11; row r stands for slot r + 1.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "ui/layer_geometry.h"
#include "ui/save_slots.h"

namespace halvrost {

namespace screen_shape {
inline constexpr std::uint16_t save_menu_background = 64;  // 64 to 67; loading 69 to 72
inline constexpr std::uint16_t save_menu_row = 68;
}  // namespace screen_shape

namespace save_menu_mode {
inline constexpr std::int32_t save = 0;
inline constexpr std::int32_t load = 1;
}  // namespace save_menu_mode

class SaveLoadMenu {
public:
    using DefaultName = std::function<std::string()>;
    static constexpr std::size_t row_count = 12;

    // Clamps the selection into the mode's rows and lays the rows out from frame 0 of the row
    // shape. The cache, fonts, names and selection must outlive the menu; the selection is the
    // opener's, so that it finds the chosen row there and the next opening starts on it.
    SaveLoadMenu(ShapeCache& cache, const FontSet& fonts, const SlotNames& names, std::int32_t& selection,
                 std::int32_t mode);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);
    // Load mode: finishes with result 1 unless the slot is empty. Save mode: starts the editor with
    // the default name when there is a function for it, else the slot's present description.
    void pick(std::int32_t row);

    // The function whose text a save starts with; none by default.
    void set_default_name(DefaultName function) { default_name_ = std::move(function); }

    std::int32_t result() const { return result_; }
    bool finished() const { return finished_; }
    std::int32_t mode() const { return mode_; }
    bool editing() const { return editing_; }
    std::int32_t selection() const { return *selection_; }
    const std::string& description() const { return description_; }
    const std::array<LayerRect, row_count>& rows() const { return rows_; }
    // 12 in load mode, 11 in save mode.
    std::int32_t mode_rows() const;

private:
    void edit_key(std::uint16_t code);
    void append_character(std::uint8_t character);

    ShapeCache* cache_;
    const FontSet* fonts_;
    const SlotNames* names_;
    std::int32_t* selection_;
    std::array<LayerRect, row_count> rows_{};
    std::int32_t result_ = 0;
    bool finished_ = false;
    std::int32_t mode_;
    bool editing_ = false;
    std::string description_;
    DefaultName default_name_;
};

// The character a typed key enters into a description with the game data's language
// (game_data_language), or 0 when it is refused: digits, letters as upper case, the language's
// punctuation and, with German data, the umlauts Ä, Ö, Ü (code page 850) as upper case.
std::uint8_t description_character(std::uint8_t typed, int language);

}  // namespace halvrost
