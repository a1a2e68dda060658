/*
 * Shows the fatal-error box through SDL's simple message box, copying each view into a string for
 * its null-terminated text.
 */
#include <SDL.h>

#include <string>

#include "game/fatal_message_box.h"

namespace halvrost {

void show_fatal_message_box(std::string_view title, std::string_view text) {
    const std::string title_text(title);
    const std::string body(text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title_text.c_str(), body.c_str(), nullptr);
}

}  // namespace halvrost
