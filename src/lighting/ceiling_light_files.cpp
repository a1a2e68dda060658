/*
 * Turns parsed JSON documents into ceiling-light kinds and per-map light lists, then into
 * LightSources. merge_light_kinds lays kinds.json entries over the built-in list, build_map_lights
 * resolves room and per-light kind names to indices in that list, and add_lights scales each
 * kind's colour by the ambient level and the kind's strength. Every number read from JSON is
 * clamped before conversion, so out-of-range values give finite results.
 */
#include "lighting/ceiling_light_files.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lighting/lighting_space.h"

namespace halvrost {

namespace {

// A JSON number as f32; numbers beyond the f32 range become its largest finite value.
float to_float(double value) {
    // For example, 1e300 becomes the largest finite float and -1e300 its negative.
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

// A JSON number truncated to an i32, clamped first: converting 1e300 directly is undefined.
std::int32_t to_i32(double value) {
    // NaN must be caught here because std::clamp would pass it through, and converting it to an
    // integer is undefined.
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    // The cast truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// The first kind with that name wins, and an unmatched name gives index 0.
std::int32_t kind_index(const std::vector<CeilingLightKind>& kinds, const std::string& name) {
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const CeilingLightKind& k) { return k.name == name; });
    return it == kinds.end() ? 0 : static_cast<std::int32_t>(it - kinds.begin());
}

// Only keys that are present with the right type overwrite the kind. A colour needs an array of
// exactly three elements, and a non-number element leaves its component as it was. Strength is
// kept at 0 or more, radius at 1 or more (0.2 becomes 1), and dim within 0 to 1.
void apply_kind_keys(CeilingLightKind& kind, const JsonValue& keys) {
    if (const JsonValue* colour = keys.member("colour");
        colour != nullptr && colour->kind == JsonKind::array && colour->elements.size() == 3) {
        float* components[3] = {&kind.r, &kind.g, &kind.b};
        for (std::size_t i = 0; i < 3; ++i)
            if (colour->elements[i].kind == JsonKind::number) *components[i] = to_float(colour->elements[i].number);
    }
    if (const JsonValue* v = keys.member("strength"); v != nullptr && v->kind == JsonKind::number)
        kind.strength = std::max(to_float(v->number), 0.0f);
    if (const JsonValue* v = keys.member("radius"); v != nullptr && v->kind == JsonKind::number)
        kind.radius = std::max(to_float(v->number), 1.0f);
    if (const JsonValue* v = keys.member("dim"); v != nullptr && v->kind == JsonKind::number)
        kind.dim = std::clamp(to_float(v->number), 0.0f, 1.0f);
}

double number_or_zero(const JsonValue& value) { return value.kind == JsonKind::number ? value.number : 0.0; }

}  // namespace

const std::vector<CeilingLightKind>& built_in_light_kinds() {
    static const std::vector<CeilingLightKind> kinds{
        {"warm", 1.0f, 0.86f, 0.66f, 1.15f, 1200.0f, 0.8f},  {"neon", 0.82f, 0.93f, 1.0f, 1.15f, 1200.0f, 0.8f},
        {"sodium", 1.0f, 0.68f, 0.38f, 1.15f, 1200.0f, 0.8f}, {"dim", 1.0f, 0.84f, 0.62f, 0.6f, 800.0f, 0.6f},
        {"red", 1.0f, 0.22f, 0.12f, 0.9f, 900.0f, 0.8f},
    };
    return kinds;
}

// Members that are not objects are skipped. A document member {"blue":{"colour":[0,0,1]}} adds a
// kind with warm's strength 1.15, radius 1200 and dim 0.8 but colour 0, 0, 1.
void merge_light_kinds(std::vector<CeilingLightKind>& kinds, const JsonValue& document) {
    const JsonValue* named = document.member("kinds");
    if (named == nullptr || named->kind != JsonKind::object) return;
    for (const JsonMember& member : named->members) {
        if (member.value.kind != JsonKind::object) continue;
        const auto it = std::find_if(kinds.begin(), kinds.end(),
                                     [&](const CeilingLightKind& k) { return k.name == member.key; });
        // A new kind is copied from kinds.front(), so the list must not be empty here.
        CeilingLightKind kind = it != kinds.end() ? *it : kinds.front();
        kind.name = member.key;
        apply_kind_keys(kind, member.value);
        if (it != kinds.end())
            *it = std::move(kind);
        else
            kinds.push_back(std::move(kind));
    }
}

MapLights build_map_lights(const JsonValue& document, const std::vector<CeilingLightKind>& kinds) {
    MapLights result;
    const JsonValue* rooms = document.member("rooms");
    if (rooms == nullptr || rooms->kind != JsonKind::array) return result;
    for (const JsonValue& room : rooms->elements) {
        const JsonValue* lights = room.member("lights");
        if (lights == nullptr || lights->kind != JsonKind::array) continue;
        // A room without a kind string asks for "warm", which is index 0 in the built-in list.
        const std::int32_t room_kind = kind_index(kinds, room.string_or("kind", "warm"));
        for (const JsonValue& entry : lights->elements) {
            // A light entry needs at least three elements, and a coordinate that is not a number
            // becomes 0.
            if (entry.kind != JsonKind::array || entry.elements.size() < 3) continue;
            const std::vector<JsonValue>& e = entry.elements;
            CeilingLight light{.kind = room_kind,
                               .x = to_i32(number_or_zero(e[0])),
                               .y = to_i32(number_or_zero(e[1])),
                               .z = to_i32(number_or_zero(e[2]))};
            // Only a positive radius is stored; otherwise it stays 0, and add_lights then uses the
            // kind's radius.
            if (e.size() > 3 && e[3].kind == JsonKind::number && e[3].number > 0) light.radius = to_float(e[3].number);
            if (e.size() > 4 && e[4].kind == JsonKind::string) light.kind = kind_index(kinds, e[4].string);
            result.lights.push_back(light);
        }
    }
    return result;
}

// The colour factor is (1 + 1.2 * ambient) * strength, with ambient clamped to 0..1. With ambient
// 0.5 and warm's strength of 1.15 it is 1.84, which gives r 1.84, g about 1.58 and b about 1.21.
// Kind indices are clamped into the list, which therefore must not be empty. Only the height is
// scaled by lighting_k.
void MapLights::add_lights(float ambient, const std::vector<CeilingLightKind>& kinds,
                           std::vector<LightSource>& out) const {
    const float a = std::clamp(ambient, 0.0f, 1.0f);
    const auto last = static_cast<std::int32_t>(kinds.size()) - 1;
    for (const CeilingLight& light : lights) {
        const CeilingLightKind& kind = kinds[static_cast<std::size_t>(std::clamp(light.kind, 0, last))];
        const float f = (1.0f + 1.2f * a) * kind.strength;
        LightSource source;
        source.x = static_cast<float>(light.x);
        source.y = static_cast<float>(light.y);
        source.z = static_cast<float>(light.z * lighting_k);
        source.r = kind.r * f;
        source.g = kind.g * f;
        source.b = kind.b * f;
        source.radius = light.radius > 0.0f ? light.radius : kind.radius;
        source.dim = kind.dim;
        source.halo_strength = 1.0f;
        out.push_back(source);
    }
}

}  // namespace halvrost
