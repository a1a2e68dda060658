// The Game's online side: the online model made on first use and the title menu's MenuOnline over
// it.
#include "game/game.h"

namespace halvrost {

// Makes the model on the first call and returns that same object afterwards. The callback passed
// in lets the model tell the Game that settings changed.
OnlineModel& Game::online() {
    if (!online_)
        online_ =
            std::make_unique<OnlineModel>(settings_, port_version_, data_language_, [this] { settings_changed(); });
    return *online_;
}

void Game::start_online(FetchHook fetch, OpenUrlHook open_url, bool synchronous) {
    online().start_online(std::move(fetch), std::move(open_url), synchronous);
}

void Game::set_update_offer(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                            std::string asset_suffix, bool synchronous) {
    online().set_update_offer(std::move(hooks), std::move(install_folder), std::move(executable_name),
                              std::move(asset_suffix), synchronous);
}

// Returns null while the model reports no fetch hook, which leaves the title menu without an
// online entry.
MenuOnline* Game::online_menu() { return online().has_fetch() ? &online_menu_ : nullptr; }

// Each OnlineMenu member forwards to the model through online(), so calling any of them also
// creates the model if it does not exist yet.
bool Game::OnlineMenu::ask_first() { return game_.online().ask_first(); }
void Game::OnlineMenu::set_online_mode(std::uint8_t mode) { game_.online().set_online_mode(mode); }
std::string Game::OnlineMenu::newer_release() { return game_.online().newer_release(); }
void Game::OnlineMenu::open_release_page() { game_.online().open_release_page(); }
bool Game::OnlineMenu::can_install() { return game_.online().can_install(); }
void Game::OnlineMenu::start_install() { game_.online().start_install(); }
void Game::OnlineMenu::cancel_install() { game_.online().cancel_install(); }
InstallStatus Game::OnlineMenu::install_progress() { return game_.online().install_progress(); }
const std::vector<NewsItem>& Game::OnlineMenu::news() { return game_.online().news(); }
NewsReadState Game::OnlineMenu::read_news() { return game_.online().read_news(); }
void Game::OnlineMenu::mark_news_read() { game_.online().mark_news_read(); }

// A restart is asked for by setting quit_ and also marking restart_requested_, so play ends as it
// would on a quit but with the restart flag set.
void Game::OnlineMenu::restart() {
    game_.restart_requested_ = true;
    game_.quit_ = 1;
}

}  // namespace halvrost
