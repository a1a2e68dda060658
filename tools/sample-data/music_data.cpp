/*
 * Builds the SOUND/ track files. level_module makes a one-tick-per-row module with two instruments
 * of constant samples, one at the level and one at its negation, started on rows 0 and 4.
 * sample_music_tracks lists each file name with its level, and write_sample_music encodes each
 * with amf_file, then adds a short malformed m07.amf.
 */
#include "sample-data/music_data.h"

#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

constexpr std::uint8_t middle_c = 48;
constexpr std::uint8_t second_level_row = 4;
// All 32 bytes lie inside the loop, so the instrument keeps sounding its one value.
constexpr std::size_t level_sample_length = 32;

// A negative level is stored as its two's-complement byte, so -8 becomes 248.
Bytes constant_samples(std::int8_t level) {
    return Bytes(level_sample_length, static_cast<std::uint8_t>(level));
}

ModuleInstrument level_instrument(std::int8_t level) {
    return {.name = "level",
            .volume = 64,
            .loop_start = 0,
            .loop_length = static_cast<std::uint32_t>(level_sample_length),
            .samples = constant_samples(level)};
}

}  // namespace

ModuleDescription level_module(std::int8_t level) {
    ModuleDescription m;
    m.speed = 1;  // a row each tick: the first row sounds in the first mix block
    // Instrument 1 holds the level and instrument 2 its negation; the notes below refer to them as
    // 1 and 2.
    m.instruments = {level_instrument(level), level_instrument(static_cast<std::int8_t>(-level))};
    m.notes = {{.row = 0, .note = middle_c, .instrument = 1}, {.row = second_level_row, .note = middle_c, .instrument = 2}};
    return m;
}

std::vector<MusicTrackFile> sample_music_tracks() {
    // Each level is four times the track number (m02 8, m08 32, m10 to m15 40 to 60, the extras 64
    // to 80), so no two files share a level, and 80 still fits in an int8_t.
    std::vector<MusicTrackFile> tracks = {{"m02.amf", 8}, {"m03.amf", 12}, {"m04.amf", 16}, {"M05.AMF", 20},
                                          {"m06.amf", 24}, {"m08.amf", 32}};
    for (int n = 10; n <= 15; ++n)
        tracks.push_back({std::string("m").append(std::to_string(n)).append(".amf"), static_cast<std::int8_t>(4 * n)});
    for (const MusicTrackFile& extra : {MusicTrackFile{"m16a.amf", 64}, MusicTrackFile{"m16b.amf", 68},
                                        MusicTrackFile{"m16c.amf", 72}, MusicTrackFile{"cred.amf", 76},
                                        MusicTrackFile{"menu.amf", 80}})
        tracks.push_back(extra);
    return tracks;
}

void write_sample_music(const std::filesystem::path& folder) {
    for (const MusicTrackFile& track : sample_music_tracks())
        write_data_file(folder, track.file_name, amf_file(level_module(track.level)));
    // The mark, then far too few bytes for a module.
    write_data_file(folder, "m07.amf", Bytes{'A', 'S', 'Y', 'L', 'U', 'M', 0, 0});
}

}  // namespace halvrost::sample
