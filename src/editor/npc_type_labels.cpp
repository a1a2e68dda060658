/*
 * Builds the two texts of the NPC type chooser from the type table. The closed preview gives the
 * type number, its shape in three hex digits and the shape's script class name. Each list row adds
 * the type's hit points. Shapes from 2048 up get no name.
 */
#include "editor/npc_type_labels.h"

#include <cstdio>

#include "editor/item_tree.h"
#include "editor/localised_text.h"

namespace halvrost::editor {

namespace {

// Class names are asked for only below this shape; from here on the name is the empty text.
constexpr std::uint16_t first_unnamed_shape = 2048;  // shapes from here have no script class
constexpr int shape_digits = 3;

std::string shape_name(std::uint16_t shape, const ClassNameOf& class_name) {
    return shape < first_unnamed_shape ? class_name(shape) : std::string();
}

std::uint16_t type_shape(const dtable::NpcTypes& types, std::uint32_t type) {
    return types.field(type, dtable::NpcTypes::shape_offset);
}

}  // namespace

std::string npc_type_preview(const dtable::NpcTypes& types, std::uint32_t type, const ClassNameOf& class_name) {
    // A type out of the table's range is not read; it shows shape 0.
    const std::uint16_t shape = type < npc_type_count ? type_shape(types, type) : 0;
    return std::to_string(type) + " " + hex_text(shape, shape_digits) + " " + shape_name(shape, class_name);
}

std::string npc_type_row(const dtable::NpcTypes& types, std::uint32_t type, const ClassNameOf& class_name) {
    // There is no range check here, unlike the preview; the combo calls this only for types below
    // npc_type_count.
    const std::uint16_t shape = type_shape(types, type);
    char row[160];
    // %2u pads the type to two columns, so rows for types 0-9 line up with 10-63; for example,
    // type 5 prints as " 5". Rows longer than the 160-byte buffer are cut short by snprintf.
    std::snprintf(row, sizeof row, "%2u  %s %s  (%u %s)", type, hex_text(shape, shape_digits).c_str(),
                  shape_name(shape, class_name).c_str(), unsigned{types.max_hit_points(type)},
                  std::string(in_language({"PV", "HP"})).c_str());
    return row;
}

}  // namespace halvrost::editor
