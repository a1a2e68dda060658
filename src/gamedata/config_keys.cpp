/*
 * Builds, once, the table of settings keys that Config::parse and Config::to_text walk. Each entry
 * pairs a key name with a flag saying whether it is an engine key, a reader that sets Config
 * fields from the value text and the raw line, and a writer that gives the value text, or none to
 * drop the line. bool_key and int_key build most entries from a pointer to the field.
 * written_value decides, by comparing with a default-constructed Config, whether a value is
 * written at all. The table's order is the order in which to_text visits keys.
 */
#include "gamedata/config_keys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "gamedata/config_text.h"
#include "gamedata/number_text.h"

namespace halvrost {

namespace {

enum class Origin { release, engine };  // which program first wrote the key
enum class BoolRead { true_only, false_only };  // which word alone flips the field from its default
// always writes the value. unless_default omits it when the field equals that of a
// default-constructed Config. with_pad_settings omits it when padmap, padaim and paddeadzone are
// all at their defaults.
enum class Written { always, unless_default, with_pad_settings };

// The default range spans all of int32, so clamping with it changes nothing.
struct Range {
    std::int32_t low = std::numeric_limits<std::int32_t>::min();
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
};

// These are the values before apply_second_defaults runs. The fields it switches on all have keys
// written always, so comparing with these never drops them.
const Config& first_defaults() {
    static const Config defaults;
    return defaults;
}

// The pad map, pad aim and pad dead zone are written together, and only when one differs.
bool pad_settings_default(const Config& c) {
    const Config& d = first_defaults();
    return c.padmap == d.padmap && c.padaim == d.padaim && c.paddeadzone == d.paddeadzone;
}

template <typename T>
std::optional<std::string> written_value(const Config& c, T Config::*field, Written written, std::string text) {
    // Returning no value makes to_text remove the key's line, so a setting put back to its default
    // disappears from the file.
    if (written == Written::unless_default && c.*field == first_defaults().*field) return std::nullopt;
    if (written == Written::with_pad_settings && pad_settings_default(c)) return std::nullopt;
    return text;
}

ConfigKey bool_key(std::string_view name, bool Config::*field, Origin origin, BoolRead reading, Written written) {
    return {name, origin == Origin::engine,
            [field, reading](Config& c, std::string_view value, std::string_view) {
                // Under true_only, only the exact word true sets the field; under false_only, only
                // the exact word false clears it. So a value of yes reads as false under true_only
                // and as true under false_only.
                c.*field = reading == BoolRead::true_only ? value == "true" : value != "false";
            },
            [field, written](const Config& c) { return written_value(c, field, written, c.*field ? "true" : "false"); }};
}

ConfigKey int_key(std::string_view name, std::int32_t Config::*field, Origin origin, Range range, Written written) {
    return {name, origin == Origin::engine,
            [field, range](Config& c, std::string_view value, std::string_view) {
                // Out-of-range numbers are clamped, not rejected: ambientlight 150 reads as 100.
                c.*field = std::clamp(leading_int32(value), range.low, range.high);
            },
            [field, written](const Config& c) { return written_value(c, field, written, std::to_string(c.*field)); }};
}

// The comma-separated pieces of a value; none for an empty value.
std::vector<std::string_view> comma_pieces(std::string_view value) {
    std::vector<std::string_view> pieces;
    if (value.empty()) return pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        // When no comma is left, comma is npos and substr keeps the rest. Empty pieces are kept:
        // "1,,2" gives "1", "" and "2", and a trailing comma gives an empty last piece.
        pieces.push_back(value.substr(start, comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

template <typename Values>
std::string join_decimal(const Values& values) {
    std::string text;
    // Commas go only between values: {1, 2} gives "1,2".
    for (const auto v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

std::int32_t read_view_zoom(std::string_view value) {
    std::string text(value);
    // The value is a factor, not a percent. A decimal comma is accepted, so "1,5" and "1.5" both
    // read as 150.
    std::replace(text.begin(), text.end(), ',', '.');
    const double fraction = leading_double(text);
    // The negated test also sends a NaN to 0, the automatic zoom. Anything at or above 0.005 is
    // rounded to a percent and clamped: 0.5 gives 100 and 5 gives 400.
    if (!(fraction >= 0.005)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::round(fraction * 100), 100.0, 400.0));
}

// Whole hundreds as 0 to 4; otherwise two decimals less one trailing zero: 150 is "1.5", 105 "1.05".
std::string view_zoom_text(std::int32_t zoom) {
    if (zoom % 100 == 0) return std::to_string(zoom / 100);
    // For example, 150 leaves 50 hundredths and gives "1.50", trimmed to "1.5"; 105 gives "1.05"
    // with no zero to trim. Taking the magnitude as 64-bit keeps the absolute value of the lowest
    // int32 from overflowing.
    const std::int64_t magnitude = std::abs(std::int64_t{zoom});
    const std::int64_t hundredths = magnitude % 100;
    std::string text = (zoom < 0 ? "-" : "") + std::to_string(magnitude / 100) + (hundredths < 10 ? ".0" : ".") +
                       std::to_string(hundredths);
    if (text.back() == '0') text.pop_back();
    return text;
}

// A piece of 1 to 8 hexadecimal digits is an id; anything else (a typo, or a number too large to
// be an id) is skipped, which at worst shows that news item again.
void read_news_seen(std::vector<std::uint32_t>& ids, std::string_view value) {
    for (const std::string_view piece : comma_pieces(value)) {
        std::uint32_t id = 0;
        const char* end = piece.data() + piece.size();
        // A piece longer than eight characters is skipped, even when its extra digits are leading
        // zeros.
        if (piece.empty() || piece.size() > 8) continue;
        // The whole piece must parse. from_chars takes no sign and no 0x prefix, so such pieces
        // are skipped, while upper- and lowercase digits are both read.
        if (const auto result = std::from_chars(piece.data(), end, id, 16); result.ptr == end && result.ec == std::errc())
            ids.push_back(id);
    }
}

std::string news_seen_text(const std::vector<std::uint32_t>& ids) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint32_t id : ids) {
        if (!text.empty()) text += ',';
        // Each id is written as exactly eight lowercase digits, so 0xAB becomes 000000ab, which
        // reads back as the same id.
        for (int shift = 28; shift >= 0; shift -= 4) text += digits[(id >> shift) & 0xF];
    }
    return text;
}

// 0 and 256 are not valid, so reading turns them, and any code outside both ranges, into 0.
bool valid_binding(std::int64_t code) { return (code >= 1 && code <= 255) || (code >= 257 && code <= 261); }

std::vector<ConfigKey> make_config_keys() {
    using enum Origin;
    using enum BoolRead;
    using enum Written;
    using Value = std::optional<std::string>;
    const Range any;
    const Range percent{0, 100};
    // The order here is the order in which to_text appends keys missing from the file.
    std::vector<ConfigKey> keys = {
        int_key("musicvolume", &Config::musicvolume, release, any, always),
        int_key("soundvolume", &Config::soundvolume, release, any, always),
        int_key("mousespeed", &Config::mousespeed, release, any, always),
        int_key("animation", &Config::animation, release, any, always),
        bool_key("limitblasts", &Config::limitblasts, release, true_only, always),
        int_key("frameskip", &Config::frameskip, release, any, always),
        bool_key("filter", &Config::filter, release, true_only, always),
        bool_key("bigvideo", &Config::bigvideo, release, true_only, unless_default),
        bool_key("subtitles", &Config::subtitles, release, true_only, unless_default),
        bool_key("noshop", &Config::noshop, release, true_only, unless_default),
        bool_key("followplayer", &Config::followplayer, engine, true_only, always),
        bool_key("directionalmove", &Config::directionalmove, engine, true_only, always),
        {"viewzoom", true, [](Config& c, std::string_view v, std::string_view) { c.viewzoom = read_view_zoom(v); },
         [](const Config& c) -> Value { return view_zoom_text(c.viewzoom); }},
        bool_key("smoothscaling", &Config::smoothscaling, engine, true_only, always),
        bool_key("nativeresolution", &Config::nativeresolution, engine, false_only, unless_default),
        bool_key("autosave", &Config::autosave, engine, false_only, unless_default),
        bool_key("directionalaim", &Config::directionalaim, engine, true_only, always),
        bool_key("drawonaim", &Config::drawonaim, engine, false_only, unless_default),
        bool_key("preciseaim", &Config::preciseaim, engine, true_only, unless_default),
        bool_key("togglerun", &Config::togglerun, engine, true_only, always),
        bool_key("impactmarks", &Config::impactmarks, engine, true_only, always),
        bool_key("bloodmarks", &Config::bloodmarks, engine, true_only, always),
        bool_key("goremode", &Config::goremode, engine, true_only, unless_default),
        bool_key("casings", &Config::casings, engine, true_only, always),
        bool_key("barrelleaks", &Config::barrelleaks, engine, true_only, always),
        bool_key("glassdebris", &Config::glassdebris, engine, true_only, always),
        bool_key("lasersight", &Config::lasersight, engine, true_only, unless_default),
        {"lasercolor", true, [](Config& c, std::string_view v, std::string_view) { c.lasercolor = v == "green" ? 1 : 0; },
         [](const Config& c) -> Value { return c.lasercolor == 1 ? Value("green") : std::nullopt; }},
        bool_key("lighting", &Config::lighting, engine, true_only, always),
        {"lightingquality", true,
         [](Config& c, std::string_view v, std::string_view) {
             // An unknown word leaves the field unchanged: medium, unless an earlier line set it.
             if (v == "low") c.lightingquality = 0;
             if (v == "medium") c.lightingquality = 1;
             if (v == "high") c.lightingquality = 2;
         },
         [](const Config& c) -> Value {
             // Medium, the default, is not written. Any value below 1 is written as low and any
             // value above 1 as high.
             if (c.lightingquality == 1) return std::nullopt;
             return c.lightingquality < 1 ? "low" : "high";
         }},
        bool_key("volumetricsmoke", &Config::volumetricsmoke, engine, false_only, unless_default),
        bool_key("flashlight", &Config::flashlight, engine, false_only, always),
        bool_key("ceilinglights", &Config::ceilinglights, engine, false_only, unless_default),
        int_key("ambientlight", &Config::ambientlight, engine, percent, unless_default),
        bool_key("remainsloot", &Config::remainsloot, engine, true_only, always),
        {"language", true, [](Config& c, std::string_view v, std::string_view) { c.language = v; },
         [](const Config& c) -> Value { return c.language.empty() ? std::nullopt : Value(c.language); }},
        {"checkupdates", false,
         [](Config& c, std::string_view v, std::string_view) { c.checkupdates = v == "true" ? 1 : v == "false" ? 0 : -1; },
         [](const Config& c) -> Value {
             // -1 (not asked yet) drops the line; any nonzero value writes true.
             if (c.checkupdates < 0) return std::nullopt;
             return c.checkupdates != 0 ? "true" : "false";
         }},
        {"newsread", false,
         [](Config& c, std::string_view v, std::string_view) { c.newsread = std::max<std::int64_t>(0, leading_int64(v)); },
         [](const Config& c) -> Value { return c.newsread < 1 ? std::nullopt : Value(std::to_string(c.newsread)); }},
        // Accumulates over repeated lines.
        {"newsseen", false, [](Config& c, std::string_view v, std::string_view) { read_news_seen(c.newsseen, v); },
         [](const Config& c) -> Value { return c.newsseen.empty() ? std::nullopt : Value(news_seen_text(c.newsseen)); }},
        bool_key("fixoriginalbugs", &Config::fixoriginalbugs, engine, true_only, always),
        bool_key("frontroll", &Config::frontroll, engine, true_only, unless_default),
        bool_key("crouchedsteps", &Config::crouchedsteps, engine, true_only, unless_default),
        bool_key("fullscreen", &Config::fullscreen, release, true_only, unless_default),
        bool_key("vibration", &Config::vibration, engine, false_only, unless_default),
        int_key("vibrationintensity", &Config::vibrationintensity, engine, percent, unless_default),
        // An older key the engine no longer reads; saving drops it.
        {"padbuttons", false, [](Config&, std::string_view, std::string_view) {},
         [](const Config&) -> Value { return std::nullopt; }},
        {"padmap", false,
         [](Config& c, std::string_view v, std::string_view) {
             // A short list leaves the remaining slots as they were, and extra pieces are ignored.
             // Each action code is clamped to -1 through 25, so 30 reads as 25.
             const auto pieces = comma_pieces(v);
             for (std::size_t slot = 0; slot < std::min(pieces.size(), c.padmap.size()); ++slot)
                 c.padmap[slot] = std::clamp(leading_int32(pieces[slot]), -1, 25);
         },
         [](const Config& c) { return written_value(c, &Config::padmap, with_pad_settings, join_decimal(c.padmap)); }},
        int_key("padaim", &Config::padaim, release, Range{1, 5}, with_pad_settings),
        int_key("paddeadzone", &Config::paddeadzone, release, Range{0, 4}, with_pad_settings),
        {"keymap", false,
         [](Config& c, std::string_view v, std::string_view) {
             const auto pieces = comma_pieces(v);
             for (std::size_t slot = 0; slot < std::min(pieces.size(), c.keymap.size()); ++slot) {
                 // Each code is checked as a 64-bit value. A code that valid_binding refuses
                 // clears the slot to 0 rather than restoring its default.
                 const std::int64_t code = leading_int64(pieces[slot]);
                 c.keymap[slot] = valid_binding(code) ? static_cast<std::uint32_t>(code) : 0;
             }
         },
         [](const Config& c) { return written_value(c, &Config::keymap, unless_default, join_decimal(c.keymap)); }},
        // Read from the raw line so that a folder path keeps its case and inner spaces; the
        // engine never writes it, so the user's line stays as it is.
        {"coldmere", false, [](Config& c, std::string_view, std::string_view line) { c.coldmere = raw_config_value(line); },
         nullptr},
    };
    return keys;
}

}  // namespace

const std::vector<ConfigKey>& config_keys() {
    // The table is built on first use and kept for the program's lifetime, so the pointers
    // find_config_key returns stay valid.
    static const std::vector<ConfigKey> keys = make_config_keys();
    return keys;
}

const ConfigKey* find_config_key(std::string_view name) {
    const auto& keys = config_keys();
    // A linear search over the table. Names compare byte for byte, with case.
    const auto found = std::find_if(keys.begin(), keys.end(), [name](const ConfigKey& k) { return k.name == name; });
    return found == keys.end() ? nullptr : &*found;
}

}  // namespace halvrost
