#pragma once
// LoadGump: the save and load menu shown as a modal screen over the game (F8 and F9). The host
// loads or saves slot selection + 1 when it finishes with a result other than 0, saving with the
// menu's description.

#include <cstdint>

#include "ui/modal_gump.h"
#include "ui/save_load_menu.h"

namespace halvrost {

class LoadGump final : public ModalGump {
public:
    // Builds the menu in place; see SaveLoadMenu for what must outlive it.
    LoadGump(ShapeCache& cache, const FontSet& fonts, const SlotNames& names, std::int32_t& selection,
             std::int32_t mode)
        : menu_(cache, fonts, names, selection, mode) {}

    void draw(Surface8& layer) override { menu_.draw(layer); }
    void key(std::uint16_t code) override { menu_.key(code); }
    void mouse_down(std::int32_t x, std::int32_t y) override { menu_.mouse_down(x, y); }
    bool finished() const override { return menu_.finished(); }
    std::int32_t result() const override { return menu_.finished() ? menu_.result() : 0; }
    bool shows_world() const override { return false; }

    SaveLoadMenu& menu() { return menu_; }
    const SaveLoadMenu& menu() const { return menu_; }

private:
    SaveLoadMenu menu_;
};

}  // namespace halvrost
