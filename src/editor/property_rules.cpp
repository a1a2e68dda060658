// The window-free rules of the properties panel.
#include "editor/property_rules.h"

#include <cstdlib>

#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "gamedata/type_flags.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor {

namespace {

// Shape given to every egg that make_mhatcher_egg creates.
constexpr std::uint16_t trigger_egg_shape = 0x11;
// mhatcher_type asks for the names of classes 0x900 + t with t from 0 to 255, so the search covers
// 0x900 to 0x9FF.
constexpr std::uint16_t trigger_type_base = 0x900;
// Checked before each name is added, so the last name can carry the text past 60 characters. For
// example, 58 characters, then ", " and a 10-character name, gives 70.
constexpr std::size_t names_limit = 60;
// From this shape up, shape_class returns the empty text without calling class_name.
constexpr std::uint16_t first_classless_shape = 2048;


// Bits 5-7 come from `current`, and the bits in `start_bits` come from `start`. Each caller's mask
// plus its own edited bits covers the remaining bits of the byte, so the caller ORs in only the
// bits it sets. For example, with start 0x15, current 0xA9 and mask 0x0F: (0xA9 & 0xE0) = 0xA0,
// (0x15 & 0x0F) = 0x05, giving 0xA5.
std::uint8_t keep(std::uint8_t start, std::uint8_t current, std::uint8_t start_bits) {
    return static_cast<std::uint8_t>((current & 0xE0) | (start & start_bits));
}

// The subtraction is done in 64 bits, so even INT32_MIN minus INT32_MAX cannot overflow. The range
// is inclusive.
bool within(std::int32_t a, std::int32_t b, std::int32_t range) { return std::abs(std::int64_t{a} - b) <= range; }

}  // namespace

std::string shape_class(std::uint16_t shape, const ClassNameOf& class_name) {
    return shape < first_classless_shape ? class_name(shape) : std::string();
}

// The space is always appended, so a shape from 2048 up gives a label that ends in the space with
// no name.
std::string shape_label(std::uint16_t shape, const ClassNameOf& class_name) {
    std::string text = hex_text(shape, 3) + " ";
    return text + shape_class(shape, class_name);
}

// The action is masked to two bits, so an action of 5 is stored as 1.
std::uint8_t with_action(std::uint8_t start, std::uint8_t current, unsigned action) {
    return static_cast<std::uint8_t>(keep(start, current, 0x1C) | (action & 3));
}

std::uint8_t with_acting_state(std::uint8_t start, std::uint8_t current, bool second_state) {
    return static_cast<std::uint8_t>(keep(start, current, 0x17) | (second_state ? 8 : 0));
}

std::uint8_t with_once(std::uint8_t start, std::uint8_t current, bool once) {
    return static_cast<std::uint8_t>(keep(start, current, 0x0F) | (once ? 0x10 : 0));
}

// The glob egg test comes first, so even the marker shape is rejected when its family is the glob
// egg. Without a has_script function, only markers count.
bool is_scripted_partner(const MapItem& item, const LevelInfo& info) {
    const std::uint8_t f = info.family_of(item.shape);
    if (f == family::glob_egg) return false;
    return item.shape == marker_shape || (info.has_script && info.has_script(item.usecode_class(f)));
}

// Link 0 means no link, so it returns nothing rather than every unlinked item. The result follows
// the order of `items`.
std::vector<std::int32_t> scripted_partners(const std::vector<MapItem>& items, const MapItem& item,
                                            const LevelInfo& info) {
    std::vector<std::int32_t> ids;
    const std::uint8_t link = gen::item_link(item);
    if (link == 0) return ids;
    for (const MapItem& other : items)
        if (gen::item_link(other) == link && is_scripted_partner(other, info)) ids.push_back(other.id);
    return ids;
}

// The name must match exactly, and the lowest t wins.
std::optional<std::uint8_t> mhatcher_type(const ClassNameOf& class_name) {
    for (unsigned t = 0; t < 256; ++t)
        if (class_name(static_cast<std::uint16_t>(trigger_type_base + t)) == "MHATCHER")
            return static_cast<std::uint8_t>(t);
    return std::nullopt;
}

// An egg must match twice: its quality low byte must equal the type, and its map byte must equal
// the place's link. Distance is tested separately in x and in y, so the area is a square of side
// 6400, and z is ignored.
std::int32_t mhatcher_eggs(const std::vector<MapItem>& items, const MapItem& place, std::uint8_t type,
                           const LevelInfo& info) {
    std::int32_t count = 0;
    for (const MapItem& egg : items)
        if (info.family_of(egg.shape) == family::trigger_egg && gen::item_link(egg) == type &&
            egg.map == gen::item_link(place) && within(egg.x, place.x, mhatcher_range) &&
            within(egg.y, place.y, mhatcher_range))
            ++count;
    return count;
}

// The egg sits at the place's own x and y, with its quality set to the type and its map byte to
// the link. mhatcher_eggs therefore counts it for that place.
MapItem make_mhatcher_egg(const MapItem& place, std::uint8_t type) {
    MapItem egg = new_map_item(trigger_egg_shape, place.x, place.y, place.z);
    egg.quality = type;
    egg.map = gen::item_link(place);
    egg.set_trigger_area(4, 4);
    return egg;
}

// The returned pointers point into `items`. They stay valid only while that vector is not resized
// or destroyed.
std::vector<const MapItem*> npc_pair_callers(const std::vector<MapItem>& items, std::uint8_t link,
                                             const std::function<bool(const MapItem&)>& is_trigger_caller) {
    std::vector<const MapItem*> callers;
    for (const MapItem& item : items)
        if (gen::item_link(item) == link && item.packed_shape() == gen::monster_egg_shape && is_trigger_caller(item))
            callers.push_back(&item);
    return callers;
}

// With no names, the result is the empty text.
std::string joined_names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (text.size() >= names_limit) break;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace halvrost::editor
