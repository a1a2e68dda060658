// open_url on SDL.
#include <SDL.h>

#include "update/open_url.h"

namespace halvrost {

void open_url(const std::string& url) {
    open_url_with(url, [](const std::string& address, std::string& reason) {
        // SDL_OpenURL returns 0 on success; otherwise SDL's last error text becomes the reason
        // that open_url_with reports.
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        reason = SDL_GetError();
        return false;
    });
}

}  // namespace halvrost
