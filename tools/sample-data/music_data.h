#pragma once
// The music folder SOUND/: one small module per track file, told apart by the constant level it
// plays; m05 named in upper case (M05.AMF), a malformed m07.amf and no m09.amf. m01.amf is the
// richer sample module of amf_data.h.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sample-data/amf_data.h"

namespace halvrost::sample {

struct MusicTrackFile {
    std::string file_name;  // as written, with its extension
    std::int8_t level;      // the sample value of its first rows; the negated value from row 4 on
};

// Row 0 starts a looping constant `level` on channel 0, row 4 a constant -level; one pattern
// at one tick per row that the module repeats.
ModuleDescription level_module(std::int8_t level);

// Every well-formed track file but m01.amf.
std::vector<MusicTrackFile> sample_music_tracks();

// Writes the track files and the malformed m07.amf into the folder.
void write_sample_music(const std::filesystem::path& folder);

}  // namespace halvrost::sample
