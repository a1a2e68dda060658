#include "ui/save_slots.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "gamedata/flex_archive.h"
#include "gamedata/flex_entry_read.h"
#include "gamedata/languages.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {
constexpr std::uint64_t description_entry = 9;
constexpr std::size_t description_size = 32;
constexpr int first_dated_year = 2020;
constexpr std::string_view archive_name = "saved game";

// The description's bytes cut at the first NUL.
std::string description_text(ByteSpan head) {
    return std::string(head.begin(), std::find(head.begin(), head.end(), std::uint8_t{0}));
}
}  // namespace

fs::path save_slot_path(const fs::path& folder, int slot) { return folder / ("SAVEGAME." + std::to_string(slot)); }

std::string slot_description(Bytes archive_bytes) {
    const FlexArchive archive(std::move(archive_bytes), archive_name);
    const ByteSpan entry = archive.entry(description_entry);
    return description_text(entry.first(std::min(entry.size(), description_size)));
}

SlotNames list_save_slots(const fs::path& folder) {
    SlotNames names;
    for (std::size_t n = 1; n <= save_slot_count; ++n) {
        const fs::path path = save_slot_path(folder, static_cast<int>(n));
        if (!fs::exists(path)) continue;  // throws for errors other than "not found"
        try {
            // Only the header, the entry table and the description are read: a list of large
            // saved games then costs a few small reads each.
            const auto head = read_flex_entry_head(path, description_entry, description_size, archive_name);
            if (head) names[n - 1] = description_text(*head);
        } catch (const std::runtime_error&) {
            // An unreadable or damaged saved game (FileError or the archive's own errors) is an
            // empty slot: it cannot be loaded but can be saved into.
        }
    }
    return names;
}

std::string default_save_name(const std::tm& local_time) {
    const int year = local_time.tm_year + 1900;
    if (year < first_dated_year) return translate("SAVED GAME");
    const int language = game_data_language();
    const int month = local_time.tm_mon + 1;
    const int day = local_time.tm_mday;
    const bool english = language == 1;
    const char separator = language == 2 ? '.' : '/';
    char text[64];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d %02d:%02d", english ? month : day, separator,
                  english ? day : month, separator, year, local_time.tm_hour, local_time.tm_min);
    return text;
}

std::string default_save_name_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return translate("SAVED GAME");
    return default_save_name(local);
}

}  // namespace halvrost
