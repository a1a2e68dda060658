#pragma once
// The records the online services hand to the menus: a news message, the reader's record of what
// was read ("newsread", "newsseen" of the configuration) and the progress of an update install.

#include <cstdint>
#include <string>
#include <vector>

namespace halvrost {

struct NewsItem {
    std::int64_t date = 0;  // publication time, seconds since 1970 UTC
    std::uint32_t id = 0;   // FNV-1a of the message's identity text
    std::string title{};    // in the reader's language, font capitals
    std::string body{};
};

struct NewsReadState {
    std::int64_t newsread = 0;              // messages dated before this count as read
    std::vector<std::uint32_t> newsseen{};  // ids of messages marked as read

    // False only for a message dated at or after `newsread` whose id is not in `newsseen`.
    bool has_read(const NewsItem& item) const;
};

// The messages that has_read counts as unread.
int count_unread_news(const std::vector<NewsItem>& items, const NewsReadState& state);

// Phases of an update install as its progress reports them.
namespace install_phase {
inline constexpr std::int32_t idle = 0;
inline constexpr std::int32_t downloading = 1;
inline constexpr std::int32_t installing = 2;
inline constexpr std::int32_t installed = 3;  // the program restarts into the new version
inline constexpr std::int32_t failed = 4;
}  // namespace install_phase

// Why an install failed; any other value means the installation itself failed.
namespace install_error {
inline constexpr std::int32_t no_package = 1;
inline constexpr std::int32_t download_failed = 2;
inline constexpr std::int32_t download_corrupted = 3;
}  // namespace install_error

// A snapshot of a running install; `total` is 0 until the download's size is known.
struct InstallStatus {
    std::int32_t phase = install_phase::idle;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    std::int32_t error = 0;
    std::string message{};
};

}  // namespace halvrost
