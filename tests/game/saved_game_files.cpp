/*
 * Rebuilds a saved game with chosen entries replaced or left out, and writes the result to a new
 * file. read_saved_game opens a file as a flex archive, and rewrite_saved_game reads its source
 * through it. The surviving entries are written in the order their data sat in the source file, so
 * the new layout follows the old one.
 */
#include "saved_game_files.h"

#include <algorithm>
#include <vector>

#include "gamedata/data_files.h"
#include "gamedata/file_io.h"

namespace halvrost::testing {

void rewrite_saved_game(const std::filesystem::path& from, const std::filesystem::path& to, const EntryChanges& changes) {
    const FlexArchive archive = read_saved_game(from);
    // The order written is the order of the offsets.
    std::vector<std::uint32_t> order;
    // An offset of 0 marks an entry as absent, so it is skipped. A change keyed to an absent entry
    // is never written.
    for (std::uint32_t n = 0; n < archive.count(); ++n)
        if (archive.entries()[n].offset != 0) order.push_back(n);
    // Entries with equal offsets keep their entry-number order, because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return archive.entries()[a].offset < archive.entries()[b].offset;
    });
    FlexWriter writer(archive.count());
    for (const std::uint32_t n : order) {
        const auto change = changes.find(n);
        // An entry with no change is copied as it is. A change holding bytes replaces the entry. A
        // change holding nullopt sets nothing, so the entry stays empty in a writer sized to the
        // source's entry count.
        if (change == changes.end())
            writer.set_entry(n, archive.entry(n));
        else if (change->second)
            writer.set_entry(n, *change->second);
    }
    write_file_replacing(to, writer.image());
}

FlexArchive read_saved_game(const std::filesystem::path& path) { return open_flex_archive(path); }

}  // namespace halvrost::testing
