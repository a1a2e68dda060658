/*
 * Turns item numbers into words in the interface language: fixed tables indexed by family, event
 * and activity number each fall back to a default text when the number is out of range.
 * item_summary chooses one formatted line from the item's family, shape and frame, and every line
 * goes through format_line, which cuts it at summary_limit characters. Texts are taken through
 * in_language when each call is made, so they follow the language in effect at that moment.
 */
#include "editor/item_names.h"

#include <array>
#include <cstdio>

#include "editor/item_shapes.h"
#include "gamedata/type_flags.h"
#include "editor/localised_text.h"
#include "gen/npc_eggs.h"

namespace halvrost::editor {

namespace {

// 159 characters plus the terminating zero fill format_line's 160-byte buffer.
constexpr std::size_t summary_limit = 159;

constexpr LocalisedText unknown_family{"famille inconnue", "unknown family"};

// The table is indexed by family number; indexes 2, 5 and 9 have no name and show unknown_family.
constexpr std::array<LocalisedText, 14> family_names{{
    {"décor", "scenery"},
    {"décor à qualité", "scenery with quality"},
    unknown_family,
    {"œuf de glob", "glob egg"},
    {"œuf déclencheur", "trigger egg"},
    unknown_family,
    {"conteneur", "container"},
    {"œuf de monstre", "monster egg"},
    {"œuf de téléportation", "teleport egg"},
    unknown_family,
    {"arme", "weapon"},
    {"munitions", "ammunition"},
    {"objet d'inventaire", "inventory item"},
    {"objet utilisable", "usable item"},
}};

// name is the event's script name. raised_by is {} for events the game does not raise itself.
struct EventText {
    std::string_view name;
    LocalisedText raised_by;
};

// The index is the event number, from 0 (look) to 21 (unhatch).
constexpr std::array<EventText, 22> events{{
    {"look", {}},
    {"use", {"le joueur utilise l'objet", "the player uses the item"}},
    {"anim", {}},
    {"setActivity", {}},
    {"cachedIn", {"la carte se charge (objets « bruyants »)", "the map loads (noisy items)"}},
    {"hit", {"l'objet en heurte un autre en bougeant", "the item bumps into another while moving"}},
    {"gotHit", {"touché : contact (dalle, plaque) ou dégâts", "hit: contact (pad, plate) or damage"}},
    {"hatch", {"le joueur entre dans la zone de l'œuf", "the player enters the egg's area"}},
    {"schedule", {}},
    {"release",
     {"un objet quitte sa surface (téléporteurs, ascenseurs)", "an item leaves its surface (teleporters, lifts)"}},
    {"equip",
     {"mise en marche (equip, envoyé par TRIGGER et les scripts)", "switch on (equip, sent by TRIGGER and scripts)"}},
    {"unequip", {"remise en route d'un marqueur (unequip)", "restart from a marker (unequip)"}},
    {"combine", {}},
    {"func0D", {}},
    {"calledFromAnim", {"image marquée d'une animation", "flagged frame of an animation"}},
    {"enterFastArea", {"entre dans la zone active", "enters the fast area"}},
    {"leaveFastArea", {"sort de la zone active", "leaves the fast area"}},
    {"cast", {}},
    {"justMoved", {}},
    {"turnOff", {"arrêt (lasers, murs d'énergie, portes)", "switch off (lasers, force fields, doors)"}},
    {"animGetHit", {}},
    {"unhatch", {"le joueur sort de la zone de l'œuf", "the player leaves the egg's area"}},
}};

// The index is the activity number; 4 and 6 have no known meaning.
constexpr std::array<LocalisedText, 14> activities{{
    {"aucune", "none"},
    {"debout (attend de voir le joueur)", "stand (waits to see the player)"},
    {"flâne autour de sa place", "loiter around its place"},
    {"marche droit devant", "walk straight on"},
    {"?", "?"},
    {"attaque", "attack"},
    {"?", "?"},
    {"se rend", "surrender"},
    {"monte la garde", "guard"},
    {"combat (variante 9)", "combat (variant 9)"},
    {"combat (variante 10)", "combat (variant 10)"},
    {"combat (variante 11)", "combat (variant 11)"},
    {"combat (variante 12)", "combat (variant 12)"},
    {"roule, tire et revient (Coldmere)", "roll, fire and roll back (Coldmere)"},
}};

// printf into a line cut at the summary limit.
template <typename... Args>
std::string format_line(const char* format, Args... args) {
    // The buffer starts zeroed, so a failed snprintf still returns an empty line.
    std::array<char, summary_limit + 1> line{};
    // snprintf stops at the buffer size and zero-terminates, so longer lines are cut. For example,
    // a 200-character result keeps its first 159 characters.
    std::snprintf(line.data(), line.size(), format, args...);
    return line.data();
}

std::string word(const LocalisedText& text) { return std::string(in_language(text)); }

}  // namespace

std::string_view family_name(unsigned family) {
    // Only the low byte selects the name. For example, 0x108 gives family 8, "teleport egg".
    const unsigned low = family & 0xFF;
    return in_language(low < family_names.size() ? family_names[low] : unknown_family);
}

std::string_view usecode_event_name(unsigned event) { return event < events.size() ? events[event].name : ""; }

std::string_view trigger_condition_name(unsigned event) {
    return event < events.size() ? in_language(events[event].raised_by) : "";
}

std::string_view npc_activity_name(unsigned activity) {
    return activity < activities.size() ? in_language(activities[activity]) : "?";
}

std::string item_summary(const MapItem& item, std::uint8_t family, std::string_view class_name) {
    // The low quality byte is the link value that the summaries print for eggs, NPC pairs and
    // markers.
    const unsigned link = item.quality & 0xFF;
    const std::string egg = word({"œuf", "egg"});
    const std::string name(class_name);
    // The MONSTER eggs of an NPC pair are family 7 too, yet hold no template: they are described
    // as the pair they belong to, not as a monster egg of type 0.
    const bool npc_pair = item.shape == gen::monster_egg_shape && class_name == "MONSTER";
    switch (family) {
    // A glob egg's whole quality is its glob number.
    case family::glob_egg: return format_line("glob %u", unsigned{item.quality});
    case family::trigger_egg:
        return format_line("%s %s 0x%02X (id %u)", egg.c_str(), name.empty() ? "?" : name.c_str(), link,
                           unsigned{item.map});
    case family::monster_egg:
        // An NPC pair's egg leaves the switch so it is described by the pair branch below.
        if (npc_pair) break;
        // The monster type comes from the first contents entry, or 0 when the egg holds nothing.
        return format_line("%s %d", word({"monstre type", "monster type"}).c_str(),
                           item.contents.empty() ? 0 : int{item.contents.front().npc});
    case family::teleport_egg:
        // Frame 1 is an arrival. Any other frame is a departure naming its map and target egg; for
        // example, map 3 with quality 0x0112 gives "departure -> map 3, egg 0x12".
        if (item.frame == 1) return format_line("%s 0x%02X", word({"arrivée", "arrival"}).c_str(), link);
        return format_line("%s -> %s %u, %s 0x%02X", word({"départ", "departure"}).c_str(),
                           word({"carte", "map"}).c_str(), unsigned{item.map}, egg.c_str(), link);
    default: break;
    }
    const std::string link_word = word({"lien", "link"});
    if (npc_pair) {
        // Frame 1 of the pair carries the NPC type; the other frame is its place.
        if (item.frame == 1)
            return format_line("%s %u (MONSTER, %s 0x%02X)", word({"PNJ type", "NPC type"}).c_str(),
                               unsigned{item.npc}, link_word.c_str(), link);
        return format_line("%s (MONSTER, %s 0x%02X)", word({"place de PNJ", "NPC place"}).c_str(), link_word.c_str(),
                           link);
    }
    // A marker shows the shape:frame it targets.
    if (item.shape == marker_shape) {
        const auto [shape, frame] = item.marker_target();
        return format_line("%s 0x%03X:%u (q 0x%02X)", word({"marqueur", "marker"}).c_str(), unsigned{shape},
                           unsigned{frame}, link);
    }
    // A named class shows the full quality in four hex digits; an unnamed class falls back to
    // shape:frame.
    if (!name.empty()) return format_line("%s (q 0x%04X)", name.c_str(), unsigned{item.quality});
    return format_line("%s 0x%03X:%u", word({"forme", "shape"}).c_str(), unsigned{item.shape}, unsigned{item.frame});
}

}  // namespace halvrost::editor
