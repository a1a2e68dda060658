#pragma once
// The labels of an NPC's settings, shared by the monster egg and NPC pair sections.

#include "editor/localised_text.h"

namespace halvrost::editor::npc_text {

inline constexpr LocalisedText npc_type{"Type de PNJ", "NPC type"};
inline constexpr LocalisedText direction{"Direction", "Direction"};
inline constexpr LocalisedText lowest_difficulty{"Difficulté minimale", "Lowest difficulty"};
inline constexpr LocalisedText other_weapon{"Autre arme", "Other weapon"};
inline constexpr LocalisedText record{"Fiche +0x12", "Record +0x12"};
inline constexpr LocalisedText starting{"Activité au départ", "Starting activity"};
inline constexpr LocalisedText on_sight{"Activité en voyant le joueur", "Activity on seeing the player"};
inline constexpr LocalisedText when_shot{"Activité quand on tire", "Activity when shot at"};

}  // namespace halvrost::editor::npc_text
