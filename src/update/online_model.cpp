/*
 * Keeps the menu's online state: the release check, the news and the update offer. start_online
 * stores the hooks, and when the mode is on fetch_online gets both documents on a detached thread
 * or inline. poll_online later takes the results from the shared OnlineState and parses them.
 * Installing goes through set_update_offer, can_install and start_install, and install_progress
 * reports on it. Settings live in the borrowed Config, and settings_changed_ runs after changes to
 * it.
 */
#include "update/online_model.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "gamedata/game_data_version.h"
#include "update/install_folder.h"
#include "update/news.h"

namespace halvrost {

namespace {

// Only the newest ids are kept in the settings.
constexpr std::size_t kept_news_ids = 64;
constexpr std::int32_t mode_on = 1;

std::int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void run_online_fetch(const std::shared_ptr<OnlineState>& state, const FetchHook& fetch,
                      const OnlineEndpoints& endpoints) {
    // The lock is held only to store the results and set done, never during the fetches.
    auto release = fetch(endpoints.latest_release_url);
    auto news = fetch(endpoints.news_url);
    const std::lock_guard lock(state->mutex);
    state->release_json = std::move(release);
    state->news_json = std::move(news);
    state->done = true;
}

std::string news_language_of_data(std::string_view data_language) {
    switch (game_data_language_of(data_language)) {
        case 1: return "en";
        case 2: return "de";
        default: return "fr";
    }
}

OnlineModel::OnlineModel(Config& config, std::string port_version, std::string data_language,
                         std::function<void()> settings_changed, OnlineEndpoints endpoints)
    : config_(config),
      port_version_(std::move(port_version)),
      data_language_(std::move(data_language)),
      settings_changed_(std::move(settings_changed)),
      endpoints_(std::move(endpoints)) {}

void OnlineModel::start_online(FetchHook fetch, OpenUrlHook open_url, bool synchronous) {
    fetch_ = std::move(fetch);
    open_url_ = std::move(open_url);
    synchronous_ = synchronous;
    if (fetch_ && online_mode() == mode_on) fetch_online();
}

void OnlineModel::set_update_offer(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                                   std::string asset_suffix, bool synchronous) {
    // An offer lacking a suffix or either hook is ignored, and any earlier offer stays.
    if (asset_suffix.empty() || !hooks.fetch || !hooks.download) return;
    offer_ = UpdateOffer{.hooks = std::move(hooks),
                         .install_folder = std::move(install_folder),
                         .executable_name = std::move(executable_name),
                         .asset_suffix = std::move(asset_suffix),
                         .synchronous = synchronous};
    folder_probed_ = false;
}

void OnlineModel::fetch_online() {
    // state_ is not cleared in the code here, so a model fetches at most once.
    if (state_ || !fetch_) return;
    state_ = std::make_shared<OnlineState>();
    if (synchronous_) {
        run_online_fetch(state_, fetch_, endpoints_);
        poll_online();
        return;
    }
    // The thread holds its own copies of the state pointer, hook and endpoints, so it may outlive
    // the model.
    std::thread(run_online_fetch, state_, fetch_, endpoints_).detach();
}

void OnlineModel::poll_online() {
    if (!state_) return;
    if (!taken_) {
        // try_to_lock keeps the caller from waiting on the fetching thread; a busy lock or an
        // unfinished fetch just means trying again later. taken_ makes the results be taken once.
        std::unique_lock lock(state_->mutex, std::try_to_lock);
        if (!lock.owns_lock() || !state_->done) return;
        if (state_->release_json) latest_release_ = parse_release(*state_->release_json);
        if (state_->news_json) news_json_ = *state_->news_json;
        taken_ = true;
    }
    std::string language = news_language();
    // News is parsed again whenever the language differs from the last one parsed, so a language
    // change shows on the next poll.
    if (language == news_language_ || news_json_.empty()) return;
    news_language_ = std::move(language);
    news_ = parse_news(news_json_, seconds_now(), ReleaseVersion::parse(port_version_), news_language_);
}

std::string OnlineModel::news_language() const {
    return config_.language.empty() ? news_language_of_data(data_language_) : config_.language;
}

// A forced mode overrides the setting until set_online_mode clears it.
std::int32_t OnlineModel::online_mode() const { return forced_mode_.value_or(config_.checkupdates); }

bool OnlineModel::newer() const {
    if (online_mode() != mode_on || !latest_release_) return false;
    const auto port = ReleaseVersion::parse(port_version_);
    return port && latest_release_->version > *port;
}

bool OnlineModel::ask_first() const { return fetch_ && online_mode() < 0; }

void OnlineModel::set_online_mode(std::uint8_t mode) {
    config_.checkupdates = mode;
    forced_mode_.reset();
    if (settings_changed_) settings_changed_();
}

std::string OnlineModel::newer_release() const { return newer() ? latest_release_->version.to_text() : std::string(); }

void OnlineModel::open_release_page() const {
    if (!open_url_ || !latest_release_) return;
    open_url_(latest_release_->html_url.empty() ? endpoints_.release_page_url : latest_release_->html_url);
}

bool OnlineModel::can_install() {
    if (!offer_ || !latest_release_ || !newer()) return false;
    const SelfUpdater probe(offer_->hooks, offer_->install_folder, offer_->executable_name, offer_->asset_suffix,
                            endpoints_.release_download_prefix);
    if (!probe.has_package(*latest_release_)) return false;
    // The probe writes and renames a file, so it runs once per offer and its result is reused.
    if (!folder_probed_) {
        folder_writable_ = probe_install_folder(offer_->install_folder);
        folder_probed_ = true;
    }
    return folder_writable_;
}

void OnlineModel::start_install() {
    if (!can_install()) return;
    updater_ = std::make_unique<SelfUpdater>(offer_->hooks, offer_->install_folder, offer_->executable_name,
                                             offer_->asset_suffix, endpoints_.release_download_prefix);
    updater_->start(*latest_release_, offer_->synchronous);
}

void OnlineModel::cancel_install() {
    if (updater_) updater_->cancel();
}

SelfUpdater::Status OnlineModel::install_progress() const {
    return updater_ ? updater_->status() : SelfUpdater::Status{};
}

const std::vector<NewsItem>& OnlineModel::news() const {
    static const std::vector<NewsItem> no_news;
    return online_mode() == mode_on ? news_ : no_news;
}

NewsReadState OnlineModel::read_news() const { return {.newsread = config_.newsread, .newsseen = config_.newsseen}; }

void OnlineModel::mark_news_read() {
    std::vector<std::uint32_t>& seen = config_.newsseen;
    bool added = false;
    for (const NewsItem& item : news_) {
        if (std::find(seen.begin(), seen.end(), item.id) != seen.end()) continue;
        seen.push_back(item.id);
        added = true;
    }
    if (!added) return;
    // New ids go at the end, so erasing from the front drops the oldest: 70 ids keep the last 64.
    if (seen.size() > kept_news_ids) seen.erase(seen.begin(), seen.end() - static_cast<std::ptrdiff_t>(kept_news_ids));
    if (settings_changed_) settings_changed_();
}

}  // namespace halvrost
