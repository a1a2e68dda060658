/*
 * Holds the sample HALVROST.CFG texts as literals. sample_config_files returns each variant's file
 * name with its whole text, and main_folder_settings returns the data folder's own lines. Nothing
 * here parses or writes files; callers decide where the texts go.
 */
#include "sample-data/config_data.h"

namespace halvrost::sample {

std::vector<ConfigSample> sample_config_files() {
    // mixed-case.cfg writes its zoom with a decimal comma (1,25) where engine.cfg has 1.5.
    // comments.cfg mixes in a line with no "=" and a key and value padded with blanks on both
    // sides.
    return {
        {"first-release.cfg",
         "soundvolume=48\r\nmusicvolume=24\r\nfilter=false\r\nanimation=1\r\nframeskip=2\r\nlimitblasts=true\r\n"
         "mousespeed=3\r\nbigvideo=true\r\nsubtitles=true\r\nnoshop=false\r\n"},
        {"engine.cfg",
         "musicvolume=16\r\nsoundvolume=40\r\nmousespeed=1\r\nanimation=0\r\nlimitblasts=false\r\nframeskip=0\r\n"
         "filter=true\r\nfollowplayer=true\r\ndirectionalmove=false\r\nviewzoom=1.5\r\nsmoothscaling=true\r\n"
         "autosave=false\r\ndirectionalaim=true\r\ntogglerun=false\r\nimpactmarks=true\r\nbloodmarks=true\r\n"
         "goremode=true\r\ncasings=true\r\nbarrelleaks=false\r\nglassdebris=true\r\nlasersight=true\r\n"
         "lasercolor=green\r\nlighting=true\r\nlightingquality=high\r\nflashlight=false\r\nambientlight=60\r\n"
         "remainsloot=true\r\nlanguage=deutsch\r\ncheckupdates=true\r\nnewsread=1767225600\r\n"
         "newsseen=0000002a,deadbeef\r\nfixoriginalbugs=true\r\nfrontroll=true\r\nfullscreen=true\r\n"
         "vibrationintensity=50\r\n"
         "padmap=18,15,17,10,3,4,25,1,2,7,16,23,19,20,5,6,-1,-1,21,22,13,14,11,12\r\npadaim=4\r\npaddeadzone=1\r\n"
         "keymap=72,80,75,77,57,42,29,56,0,0,0,0,0,0,0,15,16,17,23,24,22,50,31,28,38,48\r\n"},
        {"mixed-case.cfg",
         "SoundVolume = 20\nFILTER = TRUE\nViewZoom = 1,25\nLanguage = Deutsch\nFlashLight = False\n"
         "LightingQuality = Low\n"},
        {"comments.cfg",
         "# settings of the game\r\n\r\n// edited by hand\r\nsoundvolume=10\r\nmodtheme=dark\r\n"
         "  coldmere =  /Games/Sequel Data  \r\nnot a setting\r\nfollowplayer=true\r\n"},
        {"duplicates.cfg",
         "soundvolume=10\r\nflashlight=false\r\nnewsseen=00000001\r\nsoundvolume=30\r\nnewsseen=00000002\r\n"
         "flashlight=true\r\n"},
        {"bindings.cfg",
         "keymap=200,208,203,205,258,42,29,56,19,0,0,0,0,0,0,15,16,17,23,24,22,50,31,28,38,48\r\n"
         "padmap=18,15,17,10,3,4,25,1,2,7,16,23,19,20,5,6,-1,-1,21,22,-1,14,11,12\r\npadaim=5\r\npaddeadzone=0\r\n"},
        {"unusual-bindings.cfg",
         "keymap=200,208,203,205,57,54,157,56,0,0,0,0,0,0,0,57,999,256,23,24,259,50,31,28,38,48\r\n"
         "padmap=18,15,17,10,1,4,25,1,2,7,16,23,19,20,5,6,40,-9,21,22,13,14,11,12\r\npadaim=9\r\n"
         "paddeadzone=-3\r\nvibrationintensity=95\r\nambientlight=98\r\nlighting=true\r\n"},
    };
}

// The view refers to a string literal, which has static storage, so it stays valid after the call
// returns.
std::string_view main_folder_settings() { return "lighting=false\r\nautosave=false\r\nsubtitles=true\r\n"; }

}  // namespace halvrost::sample
