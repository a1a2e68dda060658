#pragma once
// OnlineModel: the game's online side without the game. One background fetch of the release and
// news documents per run, taken on the main thread by a poll that never waits; the latest release,
// the news in the reader's language, the update offer and the running SelfUpdater; and the
// operations the title menu reaches through MenuOnline (the Game forwards them here).
//
// Online mode: the configuration's "checkupdates" (-1 not answered, 0 off, 1 on); only 1 lets
// anything be fetched or shown. A run may force a mode in memory (--online-from) without it ever
// reaching the saved settings; set_online_mode, the player's answer, replaces both.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/config.h"
#include "gamedata/news_records.h"
#include "update/online_endpoints.h"
#include "update/release_info.h"
#include "update/self_updater.h"
#include "update/transfer_hooks.h"

namespace halvrost {

// Opens a URL in the browser (open_url.h).
using OpenUrlHook = std::function<void(const std::string& url)>;

// What the fetch thread shares with the model: its results, under `mutex`.
struct OnlineState {
    std::mutex mutex;
    bool done = false;
    std::optional<std::string> release_json;
    std::optional<std::string> news_json;
};

// What the menu needs to offer and start an update.
struct UpdateOffer {
    UpdateHooks hooks;
    std::filesystem::path install_folder;
    std::string executable_name;
    std::string asset_suffix;
    bool synchronous = false;
};

// The body of the fetch thread: fetches the release document, then the news document (both always,
// without the lock), then stores both and sets `done` under the mutex.
void run_online_fetch(const std::shared_ptr<OnlineState>& state, const FetchHook& fetch,
                      const OnlineEndpoints& endpoints = build_endpoints());

// The news language of a game data edition ("US", "DE", "FR"): "en", "de", else "fr".
std::string news_language_of_data(std::string_view data_language);

class OnlineModel {
public:
    // `config` outlives the model; `settings_changed` is called after the model changed the
    // configuration (the Game pushes and saves it, and calls fetch_online when the mode is 1).
    OnlineModel(Config& config, std::string port_version, std::string data_language,
                std::function<void()> settings_changed, OnlineEndpoints endpoints = build_endpoints());
    OnlineModel(const OnlineModel&) = delete;
    OnlineModel& operator=(const OnlineModel&) = delete;

    // Stores the hooks (an empty fetch hook means offline) and fetches at once when the mode is 1.
    void start_online(FetchHook fetch, OpenUrlHook open_url, bool synchronous);
    // Only with an asset suffix and both hooks set: stores the offer and forgets the folder probe.
    void set_update_offer(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                          std::string asset_suffix, bool synchronous);
    // Starts the one fetch of the run (nothing when one was started or the model is offline). Not
    // synchronous: on a detached thread (std::system_error when none can be started).
    void fetch_online();
    // Takes the fetch's results once they are there (try-lock only) and keeps the news list in the
    // reader's language.
    void poll_online();

    // The online mode in force: the run's forced mode when there is one, else "checkupdates".
    std::int32_t online_mode() const;
    // Forces the mode for this run without changing the settings (--online-from, --online-ask).
    void force_online_mode(std::int32_t mode) { forced_mode_ = mode; }
    // Whether a fetch hook is set: without it the menu gets no online entries.
    bool has_fetch() const { return static_cast<bool>(fetch_); }
    const std::optional<ReleaseInfo>& latest_release() const { return latest_release_; }

    // --- The title menu's operations ---
    bool ask_first() const;
    // Stores the answer in the settings (1 on, 0 off) and calls settings_changed.
    void set_online_mode(std::uint8_t mode);
    std::string newer_release() const;
    void open_release_page() const;
    bool can_install();
    // When can_install: replaces the updater (the earlier one is cancelled) and starts it.
    void start_install();
    void cancel_install();
    SelfUpdater::Status install_progress() const;
    // The news while the mode is 1; otherwise an empty list. Valid until the next poll.
    const std::vector<NewsItem>& news() const;
    NewsReadState read_news() const;
    // Adds the ids of the news list to "newsseen" (the last 64 kept) and calls settings_changed, only
    // when something was added.
    void mark_news_read();
    // Whether the update's files are in place: the program should start again after its loop.
    bool update_installed() const { return install_progress().phase == SelfUpdater::installed; }

private:
    bool newer() const;
    std::string news_language() const;

    Config& config_;
    std::string port_version_;
    std::string data_language_;
    std::function<void()> settings_changed_;
    OnlineEndpoints endpoints_;
    std::optional<std::int32_t> forced_mode_;

    // Destroyed in reverse: the updater first (it cancels), the fetch state last.
    FetchHook fetch_;
    OpenUrlHook open_url_;
    bool synchronous_ = false;
    std::shared_ptr<OnlineState> state_;
    bool taken_ = false;
    std::optional<ReleaseInfo> latest_release_;
    std::string news_json_;
    std::string news_language_;
    std::vector<NewsItem> news_;
    std::optional<UpdateOffer> offer_;
    bool folder_writable_ = false;
    bool folder_probed_ = false;
    std::unique_ptr<SelfUpdater> updater_;
};

}  // namespace halvrost
