/*
 * Supplies sample cue sheets and writes each one beside a raw disc image. cue_variants gives each
 * sheet's text, the image name it refers to and that image's sector form, and write_cue_variants
 * writes both files for every variant.
 */
#include "sample-data/cue_sheet_data.h"

#include "sample-data/sample_data.h"

namespace halvrost::sample {

std::vector<CueVariant> cue_variants() {
    return {
        {"quoted.cue",
         "FILE \"My Game.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n",
         "My Game.bin", SectorForm::raw_mode1},
        {"bare.CUE", "REM made by hand\n \t  file xa.bin BINARY\n  track 01 mode2/2352\n    index 01 00:00:00\n",
         "xa.bin", SectorForm::raw_mode2_xa},
    };
}

void write_cue_variants(const std::filesystem::path& folder, const std::vector<IsoNode>& root) {
    for (const CueVariant& variant : cue_variants()) {
        write_data_file(folder, variant.cue, Bytes(variant.text.begin(), variant.text.end()));
        // Each variant gets its own image of the same root, built in that variant's sector form.
        write_data_file(folder, variant.image, iso_image(root, variant.form));
    }
}

}  // namespace halvrost::sample
