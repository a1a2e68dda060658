#pragma once
// The edition of the game data, which decides where screens place items drawn from its screen
// shapes: each edition's pictures leave room in other places.

#include <cstddef>

#include "gamedata/languages.h"

namespace halvrost {

enum class Edition : std::size_t { english = 0, french = 1, german = 2 };

// From game_data_language: 1 English, 2 German, anything else French.
inline Edition data_edition() {
    switch (game_data_language()) {
    case 1: return Edition::english;
    case 2: return Edition::german;
    default: return Edition::french;
    }
}

// The column of a per-edition table ordered English, French, German.
inline std::size_t edition_column() { return static_cast<std::size_t>(data_edition()); }

}  // namespace halvrost
