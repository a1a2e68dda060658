/*
 * Runs the two console commands. print_online_check fetches the release and news documents and
 * prints what parse_release and parse_news make of them. install_update fetches the release,
 * starts a SelfUpdater and polls its status until the install is done or has failed. The helpers
 * each print one part, formatting text with snprintf.
 */
#include "update/online_commands.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "gamedata/news_time.h"
#include "update/http_transfer.h"
#include "update/news.h"
#include "update/release_info.h"
#include "update/self_updater.h"
#include "update/update_assets.h"

namespace halvrost {

namespace {

constexpr auto status_poll_interval = std::chrono::milliseconds(50);

std::string formatted(const char* format, auto... values) {
    // The first call only measures. The string gets that many characters, and the second call
    // writes them, with its terminator landing in the string's own end position. A negative result
    // gives an empty string.
    const int size = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

void print_release(std::ostream& out, const std::optional<std::string>& text,
                   const std::optional<ReleaseVersion>& version) {
    if (!text) {
        out << "latest release: could not be fetched\n";
        return;
    }
    const auto release = parse_release(*text);
    if (!release) {
        out << "latest release: unreadable answer\n";
        return;
    }
    // Without a parseable version of this program nothing counts as newer.
    const bool newer = version && release->version > *version;
    out << "latest release: " << release->version.to_text() << " (" << release->html_url << ")"
        << (newer ? " - newer, the menu tells it" : "") << '\n';
}

void print_news(std::ostream& out, const std::optional<std::string>& text,
                const std::optional<ReleaseVersion>& version) {
    if (!text) {
        out << "news: could not be fetched\n";
        return;
    }
    for (const char* language : {"en", "fr", "de"}) {
        // The clock is read again for each language, and each parse filters with that reading.
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const auto items = parse_news(*text, now, version, language);
        out << formatted("news (%s): %zu\n", language, items.size());
        for (const NewsItem& item : items) out << "  " << format_news_date(item.date) << "  " << item.title << '\n';
    }
}

void print_phase(std::ostream& out, const SelfUpdater::Status& status) {
    // "\r" and the trailing blanks rewrite one console line, and the flush shows it before the
    // next poll.
    out << formatted("\rphase %d: %llu / %llu bytes   ", status.phase, static_cast<unsigned long long>(status.done),
                     static_cast<unsigned long long>(status.total))
        << std::flush;
}

}  // namespace

int print_online_check(std::ostream& out, const OnlineEndpoints& endpoints) {
    const auto release = http_get(endpoints.latest_release_url, fetch_timeout_ms);
    const auto news = http_get(endpoints.news_url, fetch_timeout_ms);
    const auto version = ReleaseVersion::parse(online_check_version);
    out << "this version: " << online_check_version << '\n';
    print_release(out, release, version);
    print_news(out, news, version);
    return release && news ? 0 : 1;
}

int install_update(const std::filesystem::path& install_folder, const std::string& executable_name, std::ostream& out,
                   std::ostream& err, const OnlineEndpoints& endpoints) {
    const auto text = http_get(endpoints.latest_release_url, fetch_timeout_ms);
    const auto release = text ? parse_release(*text) : std::nullopt;
    if (!release) {
        err << "cannot read the latest release\n";
        return 1;
    }
    SelfUpdater updater(update_hooks({}), install_folder, executable_name, update_asset_suffix(),
                        endpoints.release_download_prefix);
    // This refusal comes before start, so nothing of the install has begun.
    if (!updater.has_package(*release)) {
        err << "release " << release->version.to_text() << " has no package for this system\n";
        return 1;
    }
    out << "installing " << release->version.to_text() << " into " << install_folder.string() << " (replacing "
        << executable_name << ")\n";
    updater.start(*release, false);
    std::int32_t shown = SelfUpdater::idle;
    SelfUpdater::Status status;
    while (true) {
        status = updater.status();
        // A line is printed on each phase change and on every poll while downloading, so the byte
        // counts keep moving; other phases print once.
        if (status.phase != shown || status.phase == SelfUpdater::downloading) {
            print_phase(out, status);
            shown = status.phase;
        }
        if (status.phase == SelfUpdater::installed || status.phase == SelfUpdater::failed) break;
        std::this_thread::sleep_for(status_poll_interval);
    }
    if (status.phase == SelfUpdater::installed) {
        out << "\ndone: the old files are kept as .old, listed in .update-backup.txt\n";
        return 0;
    }
    // The leading newline ends the progress line that "\r" kept rewriting.
    out << formatted("\nfailed (%d): %s\n", status.error, status.message.c_str());
    return 1;
}

}  // namespace halvrost
