#pragma once
// The ceiling-light files: kinds of ceiling light (kinds.json, on top of five built-in kinds) and,
// per map, where lights hang (map%03d.json). These builders read parsed documents; a wrong type
// falls back to its default entry by entry, so any valid JSON gives a usable result.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/json.h"
#include "lighting/light_source.h"

namespace halvrost {

struct CeilingLightKind {
    std::string name;
    float r = 0, g = 0, b = 0;
    float strength = 0;
    float radius = 0;
    float dim = 0;  // 0..1
};

struct CeilingLight {
    std::int32_t kind = 0;  // index into the kinds
    std::int32_t x = 0, y = 0, z = 0;  // world units
    float radius = 0;  // 0 or less: the kind's
};

struct MapLights {
    std::vector<CeilingLight> lights;  // in file order

    // Appends one LightSource per ceiling light, using the program's kinds.
    void add_lights(float ambient, std::vector<LightSource>& out) const;
    // The same with the given kinds (which must not be empty).
    void add_lights(float ambient, const std::vector<CeilingLightKind>& kinds, std::vector<LightSource>& out) const;
};

// warm (the default kind), neon, sodium, dim and red.
const std::vector<CeilingLightKind>& built_in_light_kinds();

// Applies the "kinds" object of a kinds.json document: each member redefines the kind of that
// exact name in place, or adds a new kind that starts from kind 0's values.
void merge_light_kinds(std::vector<CeilingLightKind>& kinds, const JsonValue& document);

// The lights of a map%03d.json document, room by room; kind names are looked up in `kinds`, and
// a name that matches none means kind 0.
MapLights build_map_lights(const JsonValue& document, const std::vector<CeilingLightKind>& kinds);

}  // namespace halvrost
