/*
 * Checks an open map against the game's rules and returns the problems found, each with a level,
 * an item id (0 for the whole map) and a message in the editor's language. RuleRun gathers in its
 * constructor the map's arrival counts, bouncing departures, NPC pair halves by link and steam
 * links; run() then checks each top-level item, checks the record count over every depth and sorts
 * by level. LevelInfo supplies the facts about shapes, scripts, other maps and globs, and any of
 * its callbacks may be empty. The free functions below reuse the same link and pairing rules for
 * callers outside the check.
 */
#include "editor/level_check.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <set>
#include <span>
#include <string_view>

#include "editor/bouncing_departures.h"
#include "editor/item_shapes.h"
#include "editor/item_tree.h"
#include "editor/localised_text.h"
#include "gamedata/type_flags.h"
#include "gen/mission_steam.h"
#include "gen/npc_eggs.h"
#include "world/fast_area.h"

namespace halvrost::editor {

namespace {

// Largest Chebyshev distance, inclusive, at which two NPC pair halves of the same link still
// match.
constexpr std::int32_t pair_reach = 64;

constexpr LocalisedText no_mission_start{
    "Pas de départ de mission (œuf d'arrivée 0x1E) : une nouvelle partie ou F5 ne peuvent pas commencer sur cette "
    "carte ; un téléporteur peut toujours y mener.",
    "No mission start (arrival egg 0x1E): a new game or F5 cannot start on this map; a teleport can still lead "
    "here."};
constexpr LocalisedText departure_without_area{
    "Départ sans zone de déclenchement : le joueur doit être exactement sur l'œuf.",
    "Departure without a trigger area: the player must stand exactly on the egg."};
constexpr LocalisedText npc_kind_alone{
    "Type de PNJ (MONSTER image 1) sans place (MONSTER image 0) de même lien à moins de 64 unités : il ne sert à "
    "rien.",
    "NPC kind (MONSTER frame 1) without a place (MONSTER frame 0) of the same link within 64 units: it is of no use."};
constexpr LocalisedText npc_place_alone{
    "Place de PNJ (MONSTER image 0) sans type (MONSTER image 1) de même lien à moins de 64 unités : aucun PNJ n'y "
    "apparaît.",
    "NPC place (MONSTER frame 0) without a kind (MONSTER frame 1) of the same link within 64 units: no NPC appears "
    "there."};
constexpr LocalisedText monster_egg_without_template{
    "Œuf de monstre sans modèle de PNJ (forme 0x002 dedans) : son PNJ n'aura pas de type.",
    "Monster egg without its NPC template (shape 0x002 inside): its NPC gets no type."};

// Opening of the past-grid warning; check_past_grid appends the coordinates, then unplaceable or,
// for an arrival egg, unreachable_arrival.
constexpr LocalisedText item_past_grid{"Objet au-delà du bord du monde du jeu (",
                                       "Item past the edge of the game's world ("};
constexpr LocalisedText arrival_past_grid{"Œuf d'arrivée au-delà du bord du monde du jeu (",
                                          "Arrival egg past the edge of the game's world ("};
constexpr LocalisedText unplaceable{" : le jeu ne peut pas le placer.", ": the game cannot place it."};
constexpr LocalisedText unreachable_arrival{" : aucun téléporteur ne le trouve.", ": no teleport finds it."};

// The LevelInfo's answers, with an empty member answering nothing.
bool has_script(const LevelInfo& info, std::uint16_t cls) { return info.has_script && info.has_script(cls); }

// The link is the low byte of quality: a quality of 0x1234 gives link 0x34.
std::uint8_t link_of(const MapItem& item) { return static_cast<std::uint8_t>(item.quality & 0xFF); }

// Widened to 64 bits so the difference of two extreme int32 coordinates cannot overflow; e.g. (10,
// 0) and (40, -50) give max(30, 50) = 50.
std::int64_t chebyshev(const MapItem& a, const MapItem& b) {
    return std::max(std::abs(std::int64_t{a.x} - b.x), std::abs(std::int64_t{a.y} - b.y));
}

// Frames 0 and 1 of the monster egg shape are the place and kind halves of an NPC pair, as the
// warning texts name them.
bool is_pair_half(const MapItem& item) {
    return item.shape == gen::monster_egg_shape && (item.frame == 0 || item.frame == 1);
}

// The nearest other half among the candidates (in list order), within reach.
const MapItem* closest_partner(std::span<const MapItem* const> candidates, const MapItem& item) {
    const MapItem* best = nullptr;
    // Starting one past the reach lets a partner exactly 64 away still win, while anything farther
    // never does.
    std::int64_t best_distance = pair_reach + 1;
    for (const MapItem* other : candidates) {
        // A frame sum of 1 picks the opposite half and rejects the item itself, whose frames sum
        // to 0 or 2; the link byte must also agree.
        if (other->shape != gen::monster_egg_shape || other->frame + item.frame != 1 || link_of(*other) != link_of(item))
            continue;
        // Strict less-than keeps the earlier candidate on a tie, so list order decides between
        // equally near partners.
        if (const std::int64_t distance = chebyshev(*other, item); distance < best_distance) {
            best = other;
            best_distance = distance;
        }
    }
    return best;
}

// Every record of the map, contents at every depth included.
std::uint64_t record_count(const std::vector<MapItem>& items) {
    std::uint64_t count = 0;
    // An explicit stack of lists replaces recursion, so deeply nested contents cannot exhaust the
    // call stack; each list adds its size once.
    std::vector<const std::vector<MapItem>*> pending{&items};
    while (!pending.empty()) {
        const std::vector<MapItem>* list = pending.back();
        pending.pop_back();
        count += list->size();
        for (const MapItem& item : *list)
            if (!item.contents.empty()) pending.push_back(&item.contents);
    }
    return count;
}

// One check of one map: items and info are held by reference and must outlive the run, and run()
// moves the problems out, so each object serves a single run().
class RuleRun {
public:
    // arrivals_ and bounces_ are computed from the parameters once, before the body indexes the
    // pair halves and steam links of the top-level items.
    RuleRun(const std::vector<MapItem>& items, const LevelInfo& info)
        : items_(items), info_(info), arrivals_(arrival_eggs(items, info)), bounces_(bouncing_departures(items, info)) {
        // Only top-level items are indexed, the same ones check() visits, so every pair half
        // checked has its own link's group.
        for (const MapItem& item : items) {
            if (is_pair_half(item)) halves_by_link_[link_of(item)].push_back(&item);
            if (item.shape == gen::steam_shape) steam_links_.set(link_of(item));
        }
    }

    std::vector<LevelProblem> run() {
        // An arrival egg 0x1E missing from the map's counts gives a map-wide note, with item id 0.
        if (!arrivals_.contains(mission_start_egg)) add(problem_level::note, 0, text_in_language(no_mission_start));
        // Only top-level items are checked; contents count only towards the record total.
        for (const MapItem& item : items_) check(item);
        check_record_count();
        // A stable sort by level keeps the problems of one level in the order they were found.
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const LevelProblem& a, const LevelProblem& b) { return a.level < b.level; });
        return std::move(problems_);
    }

private:
    void add(std::int32_t level, std::int32_t item_id, std::string message) {
        add_problem(problems_, level, item_id, std::move(message));
    }

    void check(const MapItem& item) {
        // Family decides which branch applies; the teleport, trigger and glob branches return, so
        // those eggs skip the NPC checks.
        const std::uint8_t f = info_.family_of(item.shape);
        // The past-grid test comes before the family branches, so a teleport or trigger egg past
        // the edge can also get its family's problems.
        if (!in_world_xy(item.x, item.y)) check_past_grid(item, item.is_arrival_egg(f));
        // Frame 1 is checked as an arrival, frame 0 as a departure; other frames of a teleport egg
        // get no further check.
        if (f == family::teleport_egg) {
            if (item.frame == 1) check_arrival(item);
            if (item.frame == 0) check_departure(item);
            return;
        }
        if (f == family::trigger_egg) {
            // A trigger egg needs a script for its usecode class, except the steam's damage egg,
            // whose link byte is not a trigger type.
            if (!has_script(info_, item.usecode_class(f)) && !is_steam_damage_egg(item))
                add(problem_level::error, item.id,
                    text_in_language({"Œuf déclencheur de type ", "Trigger egg of type "}) + hex_byte(link_of(item)) +
                        text_in_language({" : aucune classe usecode ne le traite.", ": no usecode class handles it."}));
            return;
        }
        if (f == family::glob_egg) {
            // With no glob_item_count callback the count is 0, so every glob egg with a nonzero
            // quality is then noted as empty; quality 0 is never noted.
            const std::uint64_t count = info_.glob_item_count ? info_.glob_item_count(item.quality) : 0;
            if (item.quality != 0 && count == 0)
                add(problem_level::note, item.id,
                    text_in_language({"Œuf de glob vide (glob ", "Empty glob egg (glob "}) + std::to_string(item.quality) +
                        text_in_language({") : il ne pose rien.", "): it places nothing."}));
            return;
        }
        // Pairs are checked only when the monster egg shape has a script of its own.
        if (is_pair_half(item) && has_script(info_, gen::monster_egg_shape)) {
            const auto group = halves_by_link_.find(link_of(item));
            // The constructor indexed every top-level pair half by link, this one included, so the
            // find always succeeds here.
            if (closest_partner(group->second, item) == nullptr) {
                add(problem_level::warning, item.id, text_in_language(item.frame == 1 ? npc_kind_alone : npc_place_alone));
                return;
            }
        }
        // The MONSTER eggs of an NPC pair are family 7 as well but never hold a template.
        if (f == family::monster_egg && !is_pair_half(item) &&
            (item.contents.empty() || item.contents.front().shape != npc_template_shape))
            add(problem_level::error, item.id, text_in_language(monster_egg_without_template));
    }

    // The generator gives the steam's damage egg the steam's link as its quality, not a trigger
    // type: it is no trigger egg that lacks its class.
    bool is_steam_damage_egg(const MapItem& item) const {
        // True for the damage egg shape when some steam item of the map carries the same link
        // byte.
        return item.shape == gen::damage_egg_shape && steam_links_.test(link_of(item));
    }

    // The game's cell grid ends at 32767: an item past it lies in no cell, so nothing draws, touches
    // or finds it.
    void check_past_grid(const MapItem& item, bool arrival) {
        // The location reads, in English, "x 40000, y 12; " then max_world_xy and " at most)".
        const std::string where = "x " + std::to_string(item.x) + ", y " + std::to_string(item.y) +
                                  text_in_language({" ; ", "; "}) + std::to_string(max_world_xy) +
                                  text_in_language({" au plus)", " at most)"});
        add(problem_level::warning, item.id,
            text_in_language(arrival ? arrival_past_grid : item_past_grid) + where +
                text_in_language(arrival ? unreachable_arrival : unplaceable));
    }

    void check_arrival(const MapItem& item) {
        // The arrival's link byte is its egg id, the key of arrivals_.
        const std::uint8_t id = link_of(item);
        const auto counted = arrivals_.find(id);
        // Warns only for an id counted twice or more, and once per id: reported_ rejects later
        // eggs, so three arrivals with id 0x05 give one warning, on the first met.
        if (counted == arrivals_.end() || counted->second < 2 || !reported_.insert(id).second) return;
        add(problem_level::warning, item.id,
            text_in_language({"Plusieurs œufs d'arrivée ont l'id ", "Several arrival eggs have id "}) + hex_byte(id) +
                text_in_language({" : le jeu en prend un au hasard de sa recherche.",
                      ": the game takes whichever its search finds first."}));
    }

    void check_departure(const MapItem& item) {
        // The departure's target map comes from its map field and the arrival it seeks from its
        // link byte.
        const std::int32_t target = item.map;
        const std::uint8_t id = link_of(item);
        // The texts are made only for a departure that has the error.
        const auto leads_nowhere = [&](const LocalisedText& opening) {
            add(problem_level::error, item.id,
                text_in_language(opening) + text_in_language({"carte ", "map "}) + std::to_string(target) + ", " +
                    text_in_language({"œuf ", "egg "}) + hex_byte(id) +
                    text_in_language({") : le téléporteur ne fait rien.", "): the teleport does nothing."}));
        };
        // Map 0, a missing map_exists callback or an unknown map make the departure lead nowhere;
        // only an existing map has its arrivals looked up.
        if (target == 0 || !info_.map_exists || !info_.map_exists(target))
            leads_nowhere({"Départ vers une carte qui n'existe pas (", "Departure to a map that does not exist ("});
        else if (!arrivals_at(target).contains(id))
            leads_nowhere({"Départ vers une arrivée qui n'existe pas (", "Departure to a missing arrival ("});
        // An npc field of 0 is reported as a departure without a trigger area, independently of
        // the target checks.
        if (item.npc == 0) add(problem_level::warning, item.id, text_in_language(departure_without_area));
        // bounces_ pairs a departure with the other departure it bounces against; the message
        // names that one's link byte.
        if (const auto bounce = bounces_.find(&item); bounce != bounces_.end())
            add(problem_level::warning, item.id,
                text_in_language({"Départ dont l'arrivée est dans la zone du départ vers l'œuf ",
                                  "Departure whose arrival lies in the range of the departure to egg "}) +
                    hex_byte(link_of(*bounce->second)) +
                    text_in_language({", dont l'arrivée est dans la sienne : le joueur est téléporté de l'un à "
                                      "l'autre à chaque tic.",
                                      ", whose arrival lies in this one's: the player is teleported back and forth "
                                      "every tick."}));
    }

    // The arrivals of a map, asked once per map however many departures lead there.
    const ArrivalCounts& arrivals_at(std::int32_t map) {
        // The open map's own arrivals are already counted, so no callback is made for it.
        if (map == info_.map) return arrivals_;
        // try_emplace caches each other map's counts; with no arrivals callback the cached counts
        // stay empty, so every departure to that map reports a missing arrival.
        const auto [asked, first] = elsewhere_.try_emplace(map);
        if (first && info_.arrivals) asked->second = info_.arrivals(map);
        return asked->second;
    }

    void check_record_count() {
        // Counts nested contents too, unlike the per-item checks.
        const std::uint64_t n = record_count(items_);
        // Past the game's table capacity is an error; otherwise more records than the busiest
        // original map is only a warning.
        if (n > saved_game_item_capacity)
            add(problem_level::error, 0,
                text_in_language({"Trop d'objets pour la table du jeu (", "Too many items for the game's table ("}) +
                    std::to_string(n) + " / " + std::to_string(saved_game_item_capacity) + ").");
        else if (n > info_.busiest_records)
            add(problem_level::warning, 0,
                text_in_language({"Carte plus chargée que celles d'origine (", "Busier than the original maps ("}) +
                    std::to_string(n) +
                    text_in_language({" enregistrements) : les globs proches pourraient manquer de place.",
                          " records): nearby globs may run out of room."}));
    }

    const std::vector<MapItem>& items_;
    const LevelInfo& info_;
    const ArrivalCounts arrivals_;
    // Arrival counts of other maps, filled on demand by arrivals_at.
    std::map<std::int32_t, ArrivalCounts> elsewhere_;
    const std::map<const MapItem*, const MapItem*> bounces_;
    // Pair halves of the top-level items grouped by link byte, in list order, for closest_partner.
    std::map<std::uint8_t, std::vector<const MapItem*>> halves_by_link_;
    std::bitset<256> steam_links_;  // the links of the map's steam
    // Arrival ids already warned about as duplicates.
    std::set<std::uint8_t> reported_;
    std::vector<LevelProblem> problems_;
};

}  // namespace

void add_problem(std::vector<LevelProblem>& problems, std::int32_t level, std::int32_t item_id, std::string text) {
    problems.push_back({level, item_id, std::move(text)});
}

// A temporary RuleRun makes each call an independent check.
std::vector<LevelProblem> level_check_rules(const std::vector<MapItem>& items, const LevelInfo& info) {
    return RuleRun(items, info).run();
}

// Counts the top-level arrival eggs by link byte; contents are not searched.
ArrivalCounts arrival_eggs(const std::vector<MapItem>& items, const LevelInfo& info) {
    ArrivalCounts counts;
    for (const MapItem& item : items)
        if (item.is_arrival_egg(info.family_of(item.shape))) ++counts[link_of(item)];
    return counts;
}

// A scripted link needs a nonzero link byte, a family whose quality is not an egg setting, and
// either the marker shape or a script for its usecode class.
bool is_scripted_link(const MapItem& item, const LevelInfo& info) {
    const std::uint8_t f = info.family_of(item.shape);
    return link_of(item) != 0 && links_by_quality(f) &&
           (item.shape == marker_shape || has_script(info, item.usecode_class(f)));
}

// Returns the item's own id first, then each other top-level scripted link of the same byte within
// range on both axes, inclusive; an item that is no scripted link gives an empty list.
std::vector<std::int32_t> linked_items(const std::vector<MapItem>& items, const MapItem& item, const LevelInfo& info,
                                       std::int32_t range) {
    if (!is_scripted_link(item, info)) return {};
    std::vector<std::int32_t> ids{item.id};
    for (const MapItem& other : items) {
        if (&other == &item || link_of(other) != link_of(item) || !is_scripted_link(other, info)) continue;
        if (std::abs(std::int64_t{other.x} - item.x) <= range && std::abs(std::int64_t{other.y} - item.y) <= range)
            ids.push_back(other.id);
    }
    return ids;
}

// Every top-level item is a candidate; closest_partner keeps only the opposite half of the same
// link within reach, and the item itself never matches, so it need not be excluded here.
const MapItem* npc_pair_partner(const std::vector<MapItem>& items, const MapItem& item, const LevelInfo& info) {
    if (!is_pair_half(item) || !has_script(info, gen::monster_egg_shape)) return nullptr;
    std::vector<const MapItem*> candidates;
    for (const MapItem& other : items) candidates.push_back(&other);
    return closest_partner(candidates, item);
}

}  // namespace halvrost::editor
