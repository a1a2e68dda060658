/*
 * Picks each text's French form while the game data's language number is 0, and its English form
 * otherwise, checked again at every call.
 */
#include "editor/localised_text.h"

#include "gamedata/languages.h"

namespace halvrost::editor {

std::string_view in_language(const LocalisedText& text) {
    return game_data_language() == 0 ? text.french : text.english;
}

std::string text_in_language(const LocalisedText& localised) { return std::string(in_language(localised)); }

}  // namespace halvrost::editor
