#pragma once
// OnlineQuestion: the title menu's one-time question whether the game may check online for new
// versions and news. YES is the first choice.

#include <cstdint>

#include "gamedata/font.h"
#include "gamedata/surface8.h"

namespace halvrost {

class OnlineQuestion {
public:
    explicit OnlineQuestion(const FontSet& fonts) : fonts_(&fonts) {}

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);

    bool choice() const { return choice_; }
    bool answer() const { return answer_; }
    bool answered() const { return answered_; }

private:
    void answer_with(bool yes);

    const FontSet* fonts_;
    bool choice_ = true;
    bool answer_ = false;
    bool answered_ = false;
};

}  // namespace halvrost
