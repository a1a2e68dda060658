#pragma once
// Cue sheets as disc tools write them, each next to the raw image it names.

#include <filesystem>
#include <string>
#include <vector>

#include "sample-data/iso_image_data.h"

namespace halvrost::sample {

struct CueVariant {
    std::string cue;    // the sheet's file name
    std::string text;   // the sheet
    std::string image;  // the file name the sheet gives
    SectorForm form;    // the sector form of that image
};

// "quoted.cue": FILE, a blank and a quoted name holding a blank ("My Game.bin", user data at 16),
// CR LF line ends. "bare.CUE": a remark first, then leading blanks and a tab, a lower-case "file"
// and an unquoted name ("xa.bin", user data at 24).
std::vector<CueVariant> cue_variants();

// Writes each variant's sheet and its image of `root` into `folder`.
void write_cue_variants(const std::filesystem::path& folder, const std::vector<IsoNode>& root);

}  // namespace halvrost::sample
