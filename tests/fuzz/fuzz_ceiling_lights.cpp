// Any bytes, read as kinds.json and as a map's light file: the kinds stay non-empty with clamped
// values, and every light built from them has a usable kind index and finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gamedata/json.h"
#include "lighting/ceiling_light_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const std::optional<JsonValue> document = parse_json(ByteSpan(data, size));
    if (!document) return 0;
    std::vector<CeilingLightKind> kinds = built_in_light_kinds();
    merge_light_kinds(kinds, *document);
    if (kinds.size() < built_in_light_kinds().size()) std::abort();
    for (const CeilingLightKind& kind : kinds)
        if (kind.strength < 0 || kind.radius < 1 || kind.dim < 0 || kind.dim > 1) std::abort();
    const MapLights lights = build_map_lights(*document, kinds);
    std::vector<LightSource> out;
    lights.add_lights(0.5f, kinds, out);
    if (out.size() != lights.lights.size()) std::abort();
    for (const CeilingLight& light : lights.lights)
        if (light.kind < 0 || static_cast<std::size_t>(light.kind) >= kinds.size()) std::abort();
    for (const LightSource& source : out)
        if (std::isnan(source.x) || std::isnan(source.radius) || source.radius <= 0) std::abort();
    return 0;
}
