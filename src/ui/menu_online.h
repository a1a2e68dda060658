#pragma once
// MenuOnline: what the title menu asks of the online services (the release check, the update and
// the news). The game shell implements it; the menu holds a pointer and owns nothing behind it.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/news_records.h"

namespace halvrost {

class MenuOnline {
public:
    virtual ~MenuOnline() = default;
    // True while the player has not yet said whether the game may go online, and it could.
    virtual bool ask_first() = 0;
    // Stores the answer (1 yes, 0 no), saves the settings and, with 1, starts the online fetch.
    virtual void set_online_mode(std::uint8_t mode) = 0;
    // The version text of a fetched release newer than this program; empty when there is none.
    virtual std::string newer_release() = 0;
    // Opens the fetched release's web page in the browser; nothing when no release was fetched.
    // Implementations open only https addresses and never through a command shell.
    virtual void open_release_page() = 0;
    // True when the newer release can be installed in place.
    virtual bool can_install() = 0;
    // Starts downloading, checking and installing the newer release.
    virtual void start_install() = 0;
    // Asks a running install to stop.
    virtual void cancel_install() = 0;
    virtual InstallStatus install_progress() = 0;
    // Asks the program to end its main loop and start again.
    virtual void restart() = 0;
    // The fetched news, empty while offline; the reference stays valid until the next call here.
    virtual const std::vector<NewsItem>& news() = 0;
    virtual NewsReadState read_news() = 0;
    // Marks every listed news message as read and saves the settings.
    virtual void mark_news_read() = 0;
};

}  // namespace halvrost
