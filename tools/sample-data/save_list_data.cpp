/*
 * Builds Flex saved-game images whose entry 9 holds a 32-byte description, and writes a folder of
 * slots, sound and broken, for the list reader. described_savegame fills entry 0, calls
 * describe_savegame only when entry 9 exists, and hands the entries to flex_image.
 */
#include "sample-data/save_list_data.h"

#include <optional>
#include <string>
#include <vector>

#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {
constexpr std::size_t description_entry = 9;
constexpr std::size_t description_size = 32;
}  // namespace

void describe_savegame(std::vector<std::optional<Bytes>>& entries, std::string_view description) {
    // Entries added by resize before entry 9 are empty (nullopt).
    if (entries.size() <= description_entry) entries.resize(description_entry + 1);
    Bytes text(description.begin(), description.end());
    // Pads with zero bytes or cuts. Slot 5's 40-character text keeps its first 32 characters.
    text.resize(description_size, 0);
    entries[description_entry] = text;
}

Bytes described_savegame(std::string_view description, std::size_t entry_count) {
    std::vector<std::optional<Bytes>> entries(entry_count);
    if (entry_count > 0) entries[0] = Bytes{1, 2, 3, 4};
    // With 9 or fewer entries there is no entry 9 and so no description, as in slot 2.
    if (entry_count > description_entry) describe_savegame(entries, description);
    return flex_image(entries);
}

void write_save_list(const std::filesystem::path& out) {
    const auto write_slot = [&](int slot, const Bytes& bytes) {
        write_data_file(out, "SAVEGAME." + std::to_string(slot), bytes);
    };
    write_slot(1, described_savegame("First slot", 10));
    write_slot(2, described_savegame("Nine entries", 9));
    write_slot(3, described_savegame("Base", 10));
    Bytes cut = described_savegame("Cut short", 10);
    // Keeps only the first 140 bytes of the image.
    cut.resize(140);
    write_slot(4, cut);
    write_slot(5, described_savegame("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", 10));
    Bytes past_end = described_savegame("Past the end", 10);
    past_end.pop_back();  // entry 9 ends one byte past the file
    write_slot(8, past_end);
    // Slots 6, 7 and 9 to 11 are never written, so the list also meets gaps.
    write_slot(12, described_savegame("Autosave", 10));
}

}  // namespace halvrost::sample
