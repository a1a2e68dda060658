#pragma once
// Interface languages: the language folders, the language in effect and `translate`.
// The state is global to the run and belongs to the main thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/translation_file.h"

namespace halvrost {

struct LanguageFolder {
    std::string name;  // the folder's name, lower-cased
    std::filesystem::path path;
};

// One entry of the options menu's language list.
struct LanguageChoice {
    std::string name;   // lower-cased folder name; empty for the automatic choice
    std::string label;  // "AUTO", the translation's label, or the folder name upper-cased
    bool has_game_files = false;
};

// The folder that holds the language folders; clears the cached translations.
void set_languages_folder(const std::filesystem::path& folder);

// The sub-folders of the languages folder (links followed), sorted by lower-cased name.
std::vector<LanguageFolder> list_language_folders();
// True when any entry of the folder is a folder (links followed): the language brings game files.
bool has_subfolder(const std::filesystem::path& folder);
// The language folder named `name` (any case) when it holds game files; empty otherwise, and for
// the automatic language ("" or "auto").
std::filesystem::path find_language_folder(std::string_view name);

// The folder's "port.txt"; an empty translation when there is none. Throws "cannot read " + path
// when it exists but cannot be read.
Translation load_language(const std::filesystem::path& folder, std::vector<std::string>* errors = nullptr);
// The translation of a lower-case language code, loaded once and cached (misses too); null when
// no usable folder has that name. Problems of the file are reported on standard error.
const Translation* find_translation(std::string_view code);

// The automatic choice first, then one per language folder.
std::vector<LanguageChoice> list_languages();

// Records the language whose game files the data search path holds.
void select_language(std::string_view name);
// Makes a configured language (empty or "auto" for automatic) the language of `translate`.
void apply_language_setting(std::string_view name);
// True when the language in effect wants other game files than the data search path holds.
bool language_change_pending();
// The language code in effect; empty while automatic.
const std::string& active_language();

// The game data's own language: 0 French, 1 English, 2 German.
void set_game_data_language(int value);
int game_data_language();

// The text in the language in effect (the configured one, else the game data's), in code page
// 850; the argument itself when there is no translation. Returned pointers stay valid until the
// program ends.
const char* translate(const char* text);

// Back to the state at program start (no folder, automatic language, French data). Loaded
// translations are kept, so texts returned earlier stay valid. For tests.
void reset_language_state();

}  // namespace halvrost
