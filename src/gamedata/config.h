#pragma once
// The settings of HALVROST.CFG as typed fields, together with the file's lines so that saving
// keeps comments and keys the engine does not know.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/key_bindings.h"

namespace halvrost {

inline constexpr std::size_t pad_slot_count = 24;
// Controller input slot to action code 0 to 25, -1 for none.
inline constexpr std::array<std::int32_t, pad_slot_count> default_pad_map = {
    18, 15, 17, 10, 3, 4, 25, 1, 2, 7, 16, 23, 19, 20, 5, 6, -1, -1, 21, 22, 13, 14, 11, 12};

// Each field is named after its key in the file. A default-constructed Config holds the defaults
// for a file that has the engine's own keys; `parse` switches several engine features on when
// a file has none of them (an empty or missing file, or one from the first release).
struct Config {
    std::int32_t soundvolume = 64;
    std::int32_t musicvolume = 32;
    bool filter = true;
    std::int32_t animation = 0;
    std::int32_t frameskip = 0;
    bool limitblasts = false;
    std::int32_t mousespeed = 2;
    bool bigvideo = false;
    bool subtitles = false;
    bool noshop = false;
    bool frontroll = false;
    bool crouchedsteps = false;
    std::string coldmere;  // the sequel's data folder, case kept; never written back
    bool followplayer = false;
    bool directionalmove = false;
    bool directionalaim = false;
    bool drawonaim = true;
    bool preciseaim = false;
    bool nativeresolution = true;
    bool autosave = true;
    bool togglerun = false;
    bool impactmarks = false;
    bool bloodmarks = false;
    bool goremode = false;
    bool casings = false;
    bool barrelleaks = false;
    bool glassdebris = false;
    bool lasersight = false;
    std::uint8_t lasercolor = 0;  // 0 red, 1 green
    bool remainsloot = false;
    std::string language;  // interface language folder name; empty when none is set
    bool fixoriginalbugs = false;
    std::int32_t viewzoom = 0;  // percent 100 to 400, or 0 for the largest whole hundred that fits
    bool smoothscaling = false;
    bool lighting = false;
    std::int32_t lightingquality = 1;  // 0 low, 1 medium, 2 high
    bool volumetricsmoke = true;
    bool flashlight = true;
    bool ceilinglights = true;
    std::int32_t ambientlight = 85;  // 0 to 100
    std::int32_t checkupdates = -1;  // -1 not asked yet, 0 no, 1 yes
    std::int64_t newsread = 0;  // the news check's mark of what was read; 0 none
    std::vector<std::uint32_t> newsseen;  // ids of the news items already seen
    bool fullscreen = false;
    bool vibration = true;
    std::int32_t vibrationintensity = 100;  // 0 to 100
    // The largest zoom percent the window allows; the main loop refreshes it. Not in the file.
    std::int32_t maximum_zoom = 400;
    std::array<std::int32_t, pad_slot_count> padmap = default_pad_map;
    std::int32_t padaim = 3;  // 1 to 5
    std::int32_t paddeadzone = 2;  // 0 to 4
    std::array<std::uint32_t, key_binding_count> keymap = default_key_bindings;
    std::vector<std::string> lines;  // every non-empty line of the file as read, in order

    // Reading never fails: malformed values fall back to defaults or their leading digits.
    static Config parse(std::string_view text);

    // The file text for the current fields: the lines with every key the engine writes set or
    // removed (new keys appended in a fixed order), each line ended by CR LF.
    std::string to_text() const;

    // Writes to_text() beside the target and renames it over, so a failed write keeps the old
    // file. Fails with "cannot write " + path.
    void save(const std::filesystem::path& path) const;

    // Line edits as to_text makes them (see config_text.h), applied to `lines`.
    void set_line(std::string_view key, std::string_view value);
    void remove_key(std::string_view key);

    bool operator==(const Config&) const = default;
};

// The settings file at path; a file that cannot be read gives the settings of an empty file.
Config read_config(const std::filesystem::path& path);

// The zoom the options menu steps to next over 100, 150, 200, 300 and 400, skipping steps above
// the maximum; 0 (the automatic zoom) after the last.
std::int32_t next_view_zoom(std::int32_t current, std::int32_t maximum);

}  // namespace halvrost
