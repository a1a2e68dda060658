#pragma once
// The status-line texts of the editor's map operations, in both interface languages. Texts that
// take numbers or a message are the fixed part; callers append or insert the rest.

#include "editor/localised_text.h"

namespace halvrost::editor::text {

inline constexpr LocalisedText no_free_slot{"Plus d'emplacement de carte libre.", "No free map slot left."};
// "Map " n " copied to map " m
inline constexpr LocalisedText copy_map_from{"Carte ", "Map "};
inline constexpr LocalisedText copy_map_to{" copiée vers la carte ", " copied to map "};
// "New map " n ": floor of mission 1 (glob " g ") and start egg 0x1E."
inline constexpr LocalisedText new_map_number{"Nouvelle carte ", "New map "};
inline constexpr LocalisedText new_map_glob{" : sol de la mission 1 (glob ", ": floor of mission 1 (glob "};
inline constexpr LocalisedText new_map_end{") et œuf de départ 0x1E.", ") and start egg 0x1E."};
inline constexpr LocalisedText set_mod_folder{"Indiquez un dossier de mod avant d'enregistrer.",
                                              "Set a mod folder before saving."};
// Saving into the data folder would overwrite the shipped archives.
inline constexpr LocalisedText mod_folder_is_data{
    "Le dossier de mod est le dossier des données : indiquez un autre dossier avant d'enregistrer.",
    "The mod folder is the data folder: set another folder before saving."};
inline constexpr LocalisedText saved_to{"Enregistré dans ", "Saved to "};
inline constexpr LocalisedText save_failed{"Échec de l'enregistrement : ", "Save failed: "};
// A mod FIXED.DAT without any map.
inline constexpr LocalisedText no_map_stored{
    "Le FIXED.DAT du mod ne contient aucune carte : la carte 1 est ouverte, vide.",
    "The mod's FIXED.DAT holds no map: map 1 is open and empty."};

}  // namespace halvrost::editor::text
