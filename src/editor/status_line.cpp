/*
 * Decides, without drawing, the status bar's item-count warning and whether the last status
 * message still shows. item_count_warning tests the game's table limit before the busiest shipped
 * map, so a count above both gets the red text; shown_status compares the message's age with
 * status_seconds.
 */
#include "editor/status_line.h"

#include "editor/localised_text.h"

namespace halvrost::editor {

namespace {

constexpr LocalisedText too_many{"trop d'objets pour la table du jeu", "too many items for the game's table"};
constexpr LocalisedText busier{"plus chargée que les cartes d'origine", "busier than the original maps"};
constexpr OverlayColour red{255, 77, 77, 255};
constexpr OverlayColour orange{255, 153, 77, 255};

// With too_many and a count of 10000, this builds "  too many items for the game's table (10000 /
// 9984)".
StatusWarning warning(const LocalisedText& what, std::size_t count, OverlayColour colour) {
    return {"  " + std::string(in_language(what)) + " (" + std::to_string(count) + " / " +
                std::to_string(game_item_limit) + ")",
            colour};
}

}  // namespace

std::optional<StatusWarning> item_count_warning(std::size_t count, std::uint64_t busiest_map_records) {
    // A count equal to a threshold gives no warning.
    if (count > game_item_limit) return warning(too_many, count, red);
    if (count > busiest_map_records) return warning(busier, count, orange);
    return std::nullopt;
}

std::string_view shown_status(const std::string& status, double status_time, double now) {
    // A message exactly status_seconds old is already hidden. The returned view points into the
    // caller's string.
    if (status.empty() || now - status_time >= status_seconds) return {};
    return status;
}

}  // namespace halvrost::editor
