#pragma once
// Opening a release web page in the user's browser. The address comes from the network, so only
// "https://" addresses are opened; anything else, and any failure, is reported on standard error
// as "cannot open %s: %s\n" with the address and the reason.

#include <functional>
#include <string>

namespace halvrost {

// Asks the system to open the URL; on failure returns false and sets the reason.
using UrlOpener = std::function<bool(const std::string& url, std::string& reason)>;

// The open-URL hook of the game program, through SDL's browser launch (no shell).
void open_url(const std::string& url);

// open_url with the system call replaced, for tests.
void open_url_with(const std::string& url, const UrlOpener& opener);

}  // namespace halvrost
