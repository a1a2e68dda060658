#pragma once
// Stand-in for game_data_language of the language module, which lands in gamedata later; that
// function (with set_game_data_language) replaces this pair. 0 French, 1 English, 2 German.

namespace halvrost {

int stand_in_game_data_language();
void set_stand_in_game_data_language(int language);

}  // namespace halvrost
