#pragma once
// The status texts of making and storing globs, shared by the Edit menu's operations and the Glob
// editor window.

#include "editor/localised_text.h"

namespace halvrost::editor::glob_text {

inline constexpr LocalisedText only_scenery{
    "Un glob ne contient que du décor simple (sans qualité, drapeaux, contenu ni œuf).",
    "A glob holds plain scenery only (no quality, flags, contents or egg)."};
inline constexpr LocalisedText one_cell{"Les objets d'un glob doivent tenir dans une même case de 512 x 512.",
                                        "A glob's items must fit in one 512 x 512 cell."};
// Making a glob from the selection, and editing one in the Glob editor, where nothing is selected.
inline constexpr LocalisedText too_many_selected{"Un glob contient au plus 65535 pièces : sélectionnez moins d'objets.",
                                                 "A glob holds at most 65535 pieces: select fewer items."};
inline constexpr LocalisedText too_many_edited{
    "Un glob contient au plus 65535 pièces : supprimez certaines de ses pièces.",
    "A glob holds at most 65535 pieces: remove some of its pieces."};
// Followed by the glob's number.
inline constexpr LocalisedText new_glob{"Nouveau glob ", "New glob "};

}  // namespace halvrost::editor::glob_text
