#pragma once
// TitleList: the main menu's panel of the procedural mode's titles, drawn in the built-in title
// font over a speckled background, one 16-pixel band per title.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/surface8.h"

namespace halvrost {

class TitleList {
public:
    // Width: the widest title's title_text_width + 2; height: 16 per title - 4.
    explicit TitleList(std::vector<std::string> titles);

    // The panel with its top-left corner at (x, y), clipped to the surface; highlighted draws the
    // letters in the selected colours.
    void draw(Surface8& surface, std::int32_t x, std::int32_t y, bool highlighted) const;

    const std::vector<std::string>& titles() const { return titles_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

private:
    std::vector<std::string> titles_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

}  // namespace halvrost
