#pragma once
// Runs a test body in one interface language and puts the previous language back.

#include "gamedata/languages.h"

namespace halvrost::editor::test {

inline constexpr int french = 0;
inline constexpr int english = 1;

class InLanguage {
public:
    explicit InLanguage(int language) : previous_(game_data_language()) { set_game_data_language(language); }
    ~InLanguage() { set_game_data_language(previous_); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    int previous_;
};

}  // namespace halvrost::editor::test
