#pragma once
// NewsScreen: the fetched news as a scrolling list of lines: per message its date (marked NEW
// while unread), its title and its body, wrapped to 460 pixels, a blank line between messages.
// The texts come from the network: they are only wrapped and drawn, clipped to the layer.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/font.h"
#include "gamedata/news_records.h"
#include "gamedata/surface8.h"

namespace halvrost {

struct NewsLine {
    enum Kind : std::int32_t { date = 0, title = 1, body = 2, blank = 3 };
    Kind kind = blank;
    std::string text{};
    bool unread = false;  // date lines only
};

class NewsScreen {
public:
    static constexpr std::int32_t visible_lines = 16;

    // Reads the messages once; the fonts must outlive the screen.
    NewsScreen(const FontSet& fonts, const std::vector<NewsItem>& items, const NewsReadState& read_state);

    void draw(Surface8& layer) const;
    void key(std::uint16_t code);
    void mouse_down(std::int32_t x, std::int32_t y);

    const std::vector<NewsLine>& lines() const { return lines_; }
    std::int32_t scroll() const { return scroll_; }
    bool done() const { return done_; }

private:
    void scroll_by(std::int32_t delta);
    std::int32_t last_scroll() const;

    const FontSet* fonts_;
    std::vector<NewsLine> lines_;
    std::int32_t scroll_ = 0;
    bool done_ = false;
};

}  // namespace halvrost
