/*
 * Copies every entry of a Flex archive into owned byte lists, and writes such lists back through
 * FlexWriter. Each element keeps one slot, so entry numbers survive a read and write.
 */
#include "gen/flex_entries.h"

#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"

namespace halvrost::editor::gen {

FlexEntries read_flex_entries(const std::filesystem::path& path) {
    const FlexArchive archive = open_flex_archive(path);
    FlexEntries entries(archive.count());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ByteSpan entry = archive.entry(i);
        // Each entry is copied into its element, so the result does not depend on the archive
        // opened here.
        entries[i].assign(entry.begin(), entry.end());
    }
    return entries;
}

void write_flex_entries(const FlexEntries& entries, const std::filesystem::path& path) {
    FlexWriter writer(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].empty()) writer.set_entry(i, entries[i]);
    write_flex_archive(writer, path);
}

}  // namespace halvrost::editor::gen
