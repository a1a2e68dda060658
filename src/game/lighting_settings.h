#pragma once
// The lighting switches the game shell builds from its settings for every lit frame.

#include "gamedata/config.h"
#include "lighting/lighting_options.h"

namespace halvrost {

// ambient = ambientlight clamped to 0..100, over 100; flashlight, volumetric smoke and quality
// (clamped to 0..2) from their settings; every other switch on, the normals view off and the
// reserved fields 0, 1 and 1.
LightingOptions lighting_options(const Config& settings);

}  // namespace halvrost
