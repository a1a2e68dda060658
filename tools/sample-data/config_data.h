#pragma once
// HALVROST.CFG texts in the forms players' files take: written by the first release, written by
// the engine, edited by hand.

#include <string>
#include <string_view>
#include <vector>

namespace halvrost::sample {

struct ConfigSample {
    std::string name;  // file name under config-variants/
    std::string text;
};

// "first-release.cfg": only keys the first release knew, CR LF ends.
// "engine.cfg": the engine's own keys as it writes them.
// "mixed-case.cfg": keys and values in mixed case, spaces round "=", LF ends.
// "comments.cfg": comment lines, unknown keys, empty lines and a sequel folder with spaces.
// "duplicates.cfg": keys given more than once.
// "bindings.cfg": RUN on R, FIRE on the right mouse button, the d-pad's up without an action, the
// fastest pointer with the smallest dead zone.
// "unusual-bindings.cfg": SHIFT on the right Shift, CTRL on the right Ctrl, Space on both FIRE and
// JUMP, codes 999 and 256, USE ITEM on the middle button; FIRE on both LB and RT, inputs holding 40
// and -9, aim speed 9 and dead zone -3; intensity 95 and ambient light 98, off their steps.
std::vector<ConfigSample> sample_config_files();

// The data folder's own HALVROST.CFG: lighting and the autosave off, so that a run on the sample
// data needs no lighting and writes no saved game by itself, and subtitles on, so that the sample
// movie shows its own.
std::string_view main_folder_settings();

// Lines that turn the added effects of shots on (impact and blood marks, casings, barrel leaks,
// glass debris), for the effects game folder.
inline constexpr std::string_view effects_on_settings =
    "impactmarks=true\r\nbloodmarks=true\r\ncasings=true\r\nbarrelleaks=true\r\nglassdebris=true\r\n";

}  // namespace halvrost::sample
