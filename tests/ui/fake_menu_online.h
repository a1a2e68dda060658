#pragma once
// A MenuOnline that records the calls the menus make and answers from its public fields.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/menu_online.h"

namespace halvrost::testing {

struct FakeMenuOnline final : MenuOnline {
    bool ask = false;
    std::string version;
    bool installable = false;
    std::vector<InstallStatus> progress_script;  // one per install_progress call; the last repeats
    std::vector<NewsItem> items;
    NewsReadState read_state;

    std::vector<int> online_modes;
    int release_pages = 0;
    int installs_started = 0;
    int installs_cancelled = 0;
    int restarts = 0;
    int news_marked = 0;
    std::size_t progress_calls = 0;

    bool ask_first() override { return ask; }
    void set_online_mode(std::uint8_t mode) override { online_modes.push_back(mode); }
    std::string newer_release() override { return version; }
    void open_release_page() override { ++release_pages; }
    bool can_install() override { return installable; }
    void start_install() override { ++installs_started; }
    void cancel_install() override { ++installs_cancelled; }
    InstallStatus install_progress() override {
        if (progress_script.empty()) return {};
        const std::size_t i = std::min(progress_calls++, progress_script.size() - 1);
        return progress_script[i];
    }
    void restart() override { ++restarts; }
    const std::vector<NewsItem>& news() override { return items; }
    NewsReadState read_news() override { return read_state; }
    void mark_news_read() override { ++news_marked; }
};

// News items whose titles are one short word each, so each gives a date and a title line.
inline std::vector<NewsItem> short_news(int count) {
    std::vector<NewsItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back({.date = 1700000000 + i, .id = static_cast<std::uint32_t>(i + 1), .title = "T", .body = ""});
    return items;
}

}  // namespace halvrost::testing
