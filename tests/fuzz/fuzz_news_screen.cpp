// News messages as the network may send them, any bytes at any length: the title menu draws its
// NEWS label and unread disc over them, and the news screen it opens wraps every title and body,
// scrolls within its lines and draws with every pixel on the layer.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/news_records.h"
#include "gamedata/surface8.h"
#include "render/shape_cache.h"
#include "sample-data/fonts_data.h"
#include "sample-data/shapes_data.h"
#include "ui/main_menu.h"
#include "ui/news_screen.h"

namespace {

using namespace halvrost;

struct NewsOnly final : MenuOnline {
    std::vector<NewsItem> items;
    NewsReadState state;
    std::string version;
    bool ask_first() override { return false; }
    void set_online_mode(std::uint8_t) override {}
    std::string newer_release() override { return version; }
    void open_release_page() override {}
    bool can_install() override { return false; }
    void start_install() override {}
    void cancel_install() override {}
    InstallStatus install_progress() override { return {}; }
    void restart() override {}
    const std::vector<NewsItem>& news() override { return items; }
    NewsReadState read_news() override { return state; }
    void mark_news_read() override {}
};

// Fields separated by the byte 0: date bytes, title, body, and again; the release version last.
NewsOnly read_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find('\0', start);
        fields.push_back(bytes.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    NewsOnly online;
    online.version = fields.back();
    for (std::size_t f = 0; f + 2 < fields.size(); f += 3) {
        std::uint64_t date = 0;
        for (const char c : fields[f]) date = date * 131 + static_cast<std::uint8_t>(c);
        online.items.push_back({static_cast<std::int64_t>(date), static_cast<std::uint32_t>(f),
                                std::string(fields[f + 1]), std::string(fields[f + 2])});
    }
    online.state.newsread = size > 0 ? static_cast<std::int64_t>(data[0]) << 24 : 0;
    return online;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FontSet fonts(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    static FlexArchive gumps(sample::gumps_file(), "GUMPS.FLX");
    static ShapeCache shapes(gumps, shape_header_form::screen);
    // Nothing reads the layer back: one serves every input.
    static Surface8 layer(640, 480, 0);
    NewsOnly online = read_input(data, size);

    MenuSetup setup;
    setup.gump_shapes = &shapes;
    setup.fonts = &fonts;
    setup.online = &online;
    MenuState state{8, 0, 0, 0};
    MainMenu menu(setup, state, true);
    menu.draw(layer);
    // Enter on the NEWS label opens the news screen, which the menu then draws; without messages
    // there is no label and the screen alone shows that there is no news.
    menu.key(13);
    if (menu.news_screen() == nullptr) {
        if (!online.items.empty()) std::abort();
        NewsScreen(fonts, online.items, online.state).draw(layer);
        return 0;
    }
    const auto lines = static_cast<std::int32_t>(menu.news_screen()->lines().size());
    // Drawing depends only on the scroll, so a key that comes back to a scroll drawn before would
    // draw the same picture again.
    std::vector<std::int32_t> drawn_scrolls;
    const auto draw_if_new = [&] {
        const NewsScreen* news = menu.news_screen();
        if (news == nullptr) std::abort();  // scrolling never closes the screen
        if (news->scroll() < 0 || news->scroll() > std::max(0, lines - NewsScreen::visible_lines)) std::abort();
        if (std::find(drawn_scrolls.begin(), drawn_scrolls.end(), news->scroll()) != drawn_scrolls.end()) return;
        menu.draw(layer);
        drawn_scrolls.push_back(news->scroll());
    };
    draw_if_new();
    for (const std::uint16_t key : {0x151, 0x150, 0x151, 0x149, 0x148, 0x14D}) {
        menu.key(key);
        draw_if_new();
    }
    if (layer.pixels.size() != 640u * 480u) std::abort();
    return 0;
}
