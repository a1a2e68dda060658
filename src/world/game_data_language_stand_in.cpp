#include "world/game_data_language_stand_in.h"

namespace halvrost {

namespace {

int language = 0;

}  // namespace

int stand_in_game_data_language() { return language; }

void set_stand_in_game_data_language(int value) { language = value; }

}  // namespace halvrost
