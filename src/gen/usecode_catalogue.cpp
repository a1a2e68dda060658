#include "gen/usecode_catalogue.h"

#include <algorithm>

namespace halvrost::editor::gen {

namespace {

constexpr std::size_t name_table_entry = 1;
constexpr std::size_t first_class_entry = 2;
constexpr std::size_t name_table_skip = 4;
constexpr std::size_t name_width = 13;

std::string name_from_table(const Bytes& table, std::size_t index) {
    const std::size_t begin = name_table_skip + name_width * index;
    if (begin >= table.size()) return {};
    const std::size_t end = std::min(begin + name_width, table.size());
    std::string name;
    for (std::size_t i = begin; i < end && table[i] != 0; ++i) name.push_back(static_cast<char>(table[i]));
    return name;
}

}  // namespace

UsecodeCatalogue read_usecode_catalogue(const FlexEntries& entries, std::size_t shape_count) {
    UsecodeCatalogue catalogue{.has_code = std::vector<bool>(shape_count),
                               .class_names = std::vector<std::string>(shape_count)};
    for (std::size_t i = 0; i < shape_count && i + first_class_entry < entries.size(); ++i)
        catalogue.has_code[i] = !entries[i + first_class_entry].empty();
    if (entries.size() < first_class_entry) return catalogue;
    const Bytes& table = entries[name_table_entry];
    const std::size_t named = std::min(shape_count, table.size() / name_width + 1);
    for (std::size_t i = 0; i < named; ++i) catalogue.class_names[i] = name_from_table(table, i);
    return catalogue;
}

}  // namespace halvrost::editor::gen
