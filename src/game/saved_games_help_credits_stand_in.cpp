// Stand-ins for the saved-game list, help pages and credits; see saved_games_help_credits_stand_in.h.
#include "game/saved_games_help_credits_stand_in.h"

namespace halvrost {

SlotNames list_save_slots(const std::filesystem::path&) { return {}; }

Credits load_credits(const DataPaths&) { return {}; }

HelpPages load_help_pages(const DataPaths&) { return {}; }

}  // namespace halvrost
