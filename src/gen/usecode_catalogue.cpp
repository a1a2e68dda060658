/*
 * Fills the code flags from the class entries present, then reads names from the name table. Both
 * are bounded by shape_count, so short or missing entries leave false flags and empty names.
 */
#include "gen/usecode_catalogue.h"

#include <algorithm>

#include "gamedata/usecode_names.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::size_t name_table_entry = 1;
constexpr std::size_t first_class_entry = 2;

}  // namespace

UsecodeCatalogue read_usecode_catalogue(const FlexEntries& entries, std::size_t shape_count) {
    UsecodeCatalogue catalogue{.has_code = std::vector<bool>(shape_count),
                               .class_names = std::vector<std::string>(shape_count)};
    for (std::size_t i = 0; i < shape_count && i + first_class_entry < entries.size(); ++i)
        catalogue.has_code[i] = !entries[i + first_class_entry].empty();
    if (entries.size() < first_class_entry) return catalogue;
    const Bytes& table = entries[name_table_entry];
    // Reads the whole slots the table's size holds, plus one, so a last slot cut short still
    // yields its bytes. The count never passes shape_count.
    const std::size_t named = std::min(shape_count, table.size() / usecode_name_width + 1);
    for (std::size_t i = 0; i < named; ++i) catalogue.class_names[i] = usecode_class_name(table, i);
    return catalogue;
}

}  // namespace halvrost::editor::gen
