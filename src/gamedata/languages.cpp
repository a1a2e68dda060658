/*
 * Keeps one run-wide language state and answers three questions: which language folders exist,
 * which translation is in effect and what a text becomes. list_language_folders scans the disk on
 * every call. find_translation loads a folder's port.txt once and caches the result, misses
 * included. set_languages_folder and apply_language_setting clear that cache, so the next lookup
 * scans again. translate uses the configured language or, while automatic, a code taken from the
 * game data language. select_language and apply_language_setting set the two values that
 * language_change_pending compares.
 */
#include "gamedata/languages.h"

#include <algorithm>
#include <deque>
#include <map>
#include <system_error>

#include "gamedata/ascii_case.h"
#include "gamedata/diagnostics.h"
#include "gamedata/file_io.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

struct LanguageState {
    fs::path languages_folder;
    // Language code to its translation, null for a code without a usable folder.
    std::map<std::string, const Translation*, std::less<>> translation_cache;
    // Only grows and never moves its elements: translate hands out pointers into it.
    std::deque<Translation> translation_store;
    // Set by apply_language_setting only after a translation of that code was found; empty means
    // automatic.
    std::string active_language;
    bool active_has_game_files = false;
    // Set by select_language; stays empty unless the named folder holds game files.
    std::string files_language;
    int game_data_language = 0;
};

// The reference is bound once on first call; later calls return the same object.
LanguageState& state() {
    // Never destroyed, so translated texts stay valid even for destructors that run at exit.
    static LanguageState& instance = *new LanguageState;
    return instance;
}

// The menus store the automatic choice as an empty name and show it as "AUTO"; both mean automatic.
bool is_automatic(std::string_view lowered) { return lowered.empty() || lowered == "auto"; }

bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Data language 1 gives "en", 2 gives "de", and any other value, 0 included, gives "fr". The views
// point at string literals, so they outlive the call.
std::string_view automatic_code(int data_language) {
    if (data_language == 1) return "en";
    if (data_language == 2) return "de";
    return "fr";
}

}  // namespace

void set_languages_folder(const fs::path& folder) {
    state().languages_folder = folder;
    // Cached entries, misses too, were found under the old folder. Translations already in
    // translation_store are kept, so texts returned earlier stay valid.
    state().translation_cache.clear();
}

std::vector<LanguageFolder> list_language_folders() {
    std::vector<LanguageFolder> folders;
    const fs::path& root = state().languages_folder;
    if (!is_folder(root)) return folders;
    std::error_code ec;
    // The error_code overloads keep the scan from throwing; a directory error ends the walk and
    // keeps the entries read so far.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (is_folder(it->path())) folders.push_back({to_lower(it->path().filename().string()), it->path()});
    // Folders whose names differ only in case get equal names, and std::sort leaves their order
    // between them unspecified.
    std::sort(folders.begin(), folders.end(),
              [](const LanguageFolder& a, const LanguageFolder& b) { return a.name < b.name; });
    return folders;
}

bool has_subfolder(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (is_folder(it->path())) return true;
    return false;
}

fs::path find_language_folder(std::string_view name) {
    // Lower-casing comes first so that "AUTO" also counts as automatic.
    const std::string lowered = to_lower(name);
    if (is_automatic(lowered)) return {};
    for (const LanguageFolder& folder : list_language_folders())
        if (folder.name == lowered && has_subfolder(folder.path)) return folder.path;
    return {};
}

Translation load_language(const fs::path& folder, std::vector<std::string>* errors) {
    const fs::path file = folder / "port.txt";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A folder without port.txt, or one whose status cannot be read, gives an empty translation,
    // so the language still counts as found.
    if (ec || !fs::exists(status)) return {};
    return read_translation_file(file, errors);
}

const Translation* find_translation(std::string_view code) {
    LanguageState& s = state();
    // The transparent comparator lets a string_view look up the map. A cached null is returned as
    // well, so a missing language is not rescanned until the cache is cleared.
    if (const auto cached = s.translation_cache.find(code); cached != s.translation_cache.end()) return cached->second;
    const Translation* found = nullptr;
    for (const LanguageFolder& folder : list_language_folders()) {
        if (folder.name != code) continue;
        std::vector<std::string> errors;
        try {
            // If load_language throws, nothing is stored and found stays null, so the code is
            // cached as a miss. The deque keeps earlier elements in place while it grows.
            found = &s.translation_store.emplace_back(load_language(folder.path, &errors));
        } catch (const FileError& e) {
            report_diagnostic(e.what());
        }
        const std::string file = (folder.path / "port.txt").string();
        for (const std::string& error : errors) report_diagnostic(file + ": " + error);
        // Only the first folder of that name is used. Folder names are lower-cased, so a code
        // holding capitals never matches.
        break;
    }
    s.translation_cache.emplace(std::string(code), found);
    return found;
}

std::vector<LanguageChoice> list_languages() {
    std::vector<LanguageChoice> choices{{"", "AUTO", false}};
    for (const LanguageFolder& folder : list_language_folders()) {
        try {
            // No error list is passed and nothing is cached, so every call rereads each port.txt.
            Translation translation = load_language(folder.path);
            std::string label = translation.label.empty() ? to_upper(folder.name) : std::move(translation.label);
            choices.push_back({folder.name, std::move(label), has_subfolder(folder.path)});
        } catch (const FileError&) {
            // An unreadable language is left out of the menu; the others stay.
        }
    }
    return choices;
}

void select_language(std::string_view name) {
    state().files_language = find_language_folder(name).empty() ? std::string() : to_lower(name);
}

void apply_language_setting(std::string_view name) {
    LanguageState& s = state();
    // Clearing first lets a folder added since the last call be found and retries an earlier miss.
    s.translation_cache.clear();
    s.active_language.clear();
    s.active_has_game_files = false;
    const std::string lowered = to_lower(name);
    if (is_automatic(lowered)) return;
    // On a miss active_language stays empty, so translate falls back to the automatic code.
    if (find_translation(lowered) == nullptr) {
        report_diagnostic("language '" + lowered + "' not found in '" + s.languages_folder.string() + "'");
        return;
    }
    s.active_language = lowered;
    for (const LanguageFolder& folder : list_language_folders())
        if (folder.name == lowered) {
            s.active_has_game_files = has_subfolder(folder.path);
            break;
        }
}

bool language_change_pending() {
    const LanguageState& s = state();
    // A language without game files counts as "". Example: active "de" with game files and
    // files_language "" is pending; after select_language("de") both are "de" and it is not.
    return (s.active_has_game_files ? s.active_language : std::string()) != s.files_language;
}

const std::string& active_language() { return state().active_language; }

void set_game_data_language(int value) { state().game_data_language = value; }

int game_data_language() { return state().game_data_language; }

const char* translate(const char* text) {
    if (text == nullptr) return nullptr;
    const LanguageState& s = state();
    // While automatic, game data language 1 reads the "en" folder, so a folder named after the
    // data's language still translates.
    const std::string_view code = s.active_language.empty() ? automatic_code(s.game_data_language)
                                                           : std::string_view(s.active_language);
    const Translation* translation = find_translation(code);
    if (translation == nullptr) return text;
    const auto entry = translation->entries.find(std::string_view(text));
    // The pointer refers to a string inside translation_store, which never drops or moves its
    // elements.
    return entry == translation->entries.end() ? text : entry->second.c_str();
}

void reset_language_state() {
    LanguageState& s = state();
    // translation_store is left alone, so pointers handed out earlier survive a reset.
    s.languages_folder.clear();
    s.translation_cache.clear();
    s.active_language.clear();
    s.active_has_game_files = false;
    s.files_language.clear();
    s.game_data_language = 0;
}

}  // namespace halvrost
