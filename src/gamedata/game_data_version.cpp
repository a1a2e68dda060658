/*
 * Tells the game data's edition from the text inside HALVROST.EXE. The digits after an "Ashgrave
 * V" marker give the version, and the first prompt text found from the table gives the language.
 * Only when the executable cannot be opened does the size of one usecode file decide.
 */
#include "gamedata/game_data_version.h"

#include <exception>
#include <system_error>

#include "gamedata/file_io.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Tried in this order; the first that occurs anywhere decides, whatever its position.
constexpr std::pair<std::string_view, std::string_view> prompt_languages[] = {
    {"Appuyer sur une touche pour continuer.", "FR"},
    {"Press any key to continue.", "US"},
    {"Beliebige Taste dr\x81" "cken, um fortzufahren.", "DE"},
    {"SPIDER BOMB", "US"},
};

bool is_version_byte(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The digits and dots right after the first "Ashgrave V" that has any.
std::string version_text(std::string_view bytes) {
    constexpr std::string_view marker = "Ashgrave V";
    // Each later marker is searched from one byte on, so a marker followed by no digit or dot, as
    // in "Ashgrave V ", is passed over for the next one; "Ashgrave V1.08b" gives "1.08".
    for (auto at = bytes.find(marker); at != std::string_view::npos; at = bytes.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        std::size_t end = start;
        while (end < bytes.size() && is_version_byte(bytes[end])) ++end;
        if (end > start) return std::string(bytes.substr(start, end - start));
    }
    return {};
}

GameDataVersion from_usecode_size(const fs::path& data_folder) {
    std::error_code ec;
    const auto size = fs::file_size(data_folder / "USECODE" / "UNKCOFF.DAT", ec);
    // A missing or unreadable file gives an empty language, that is, unrecognised data; so do
    // sizes other than these three.
    if (ec) return {};
    if (size == 1236) return {"", "FR"};
    if (size == 1244) return {"", "US"};
    if (size == 1232) return {"1.01", "US"};
    return {};
}

}  // namespace

GameDataVersion recognise_game_data(const fs::path& data_folder) {
    Bytes executable;
    try {
        executable = read_whole_file(data_folder / "HALVROST.EXE");
    } catch (const FileError&) {
        return from_usecode_size(data_folder);
    }
    return recognise_executable(std::string_view(reinterpret_cast<const char*>(executable.data()), executable.size()));
}

GameDataVersion recognise_executable(std::string_view bytes) {
    GameDataVersion result{version_text(bytes), ""};
    // The first table entry found wins, so data holding both the French and the English prompt
    // counts as French.
    for (const auto& [prompt, language] : prompt_languages)
        if (bytes.find(prompt) != std::string_view::npos) {
            result.language = language;
            break;
        }
    return result;
}

std::string unrecognised_game_data_message(const fs::path& data_folder) {
    return "unrecognised game data in '" + data_folder.string() +
           "': supported versions are French 1.08, US 1.23, English 1.01 and German 1.07";
}

int game_data_language_of(std::string_view language_code) {
    if (language_code == "US") return 1;
    if (language_code == "DE") return 2;
    // Any other code, "FR" included, gives 0.
    return 0;
}

}  // namespace halvrost
