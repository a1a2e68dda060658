/*
 * Turns enhancement row ids into labels, shown values and setting changes on a Config. Plain
 * on/off rows come from one table of pointers to Config members, so showing and flipping them
 * share a single path; every other row id has its own case in enhancement_row_value,
 * activate_setting_row and step_setting_row. Numeric settings are clamped into range before they
 * are shown or stepped, so file values that fall between or outside the steps still behave.
 */
#include "ui/enhancement_rows.h"

#include <algorithm>
#include <array>

#include "gamedata/ascii_case.h"
#include "gamedata/data_source.h"
#include "gamedata/languages.h"

namespace halvrost {

namespace {

using namespace enhancement_row;

// Indexed directly by row id, so the order must match the ids in enhancement_row: LIGHTING at
// index 19, BACK at 39.
constexpr std::array<const char*, 40> labels{
    "CONTROLS", "DISPLAY", "EFFECTS", "GAME", "CHEATS", "COLDMERE", "KEYBOARD AND MOUSE", "CONTROLLER",
    "DIRECTIONAL MOVE", "DIRECTIONAL AIM", "DRAW ON AIM", "PRECISE AIM", "TOGGLE RUN", "VIBRATION", "INTENSITY",
    "NATIVE RESOLUTION", "ZOOM", "SMOOTHING", "CAMERA FOLLOW", "3D LIGHTING", "LIGHTING QUALITY",
    "VOLUMETRIC SMOKE", "FLASHLIGHT", "CEILING LIGHTS", "AMBIENT LIGHT", "IMPACT MARKS", "BLOOD", "CASINGS",
    "LEAKING BARRELS", "GLASS DEBRIS", "LASER SIGHT", "LASER COLOUR", "AUTOSAVE", "ORIGINAL BUG FIXES", "LANGUAGE",
    "ONLINE NEWS", "LOOT FROM REMAINS", "FRONT ROLL", "CROUCHED STEPS", "BACK"};

// Indexed by page id 0 to 6, in the order of enhancement_page.
constexpr std::array<const char*, 7> titles{"ENHANCEMENTS", "CONTROLS", "DISPLAY", "EFFECTS", "GAME", "CHEATS",
                                            "COLDMERE"};

// An on/off row: its id and the Config bool it flips, reached through a pointer to member.
struct Toggle {
    std::int32_t id;
    bool Config::*setting;
};

// Checked before the switches in enhancement_row_value and activate_setting_row, so an id listed
// here never reaches their own cases.
constexpr std::array<Toggle, 23> toggles{{
    {8, &Config::directionalmove}, {9, &Config::directionalaim}, {10, &Config::drawonaim},
    {11, &Config::preciseaim}, {12, &Config::togglerun}, {13, &Config::vibration},
    {15, &Config::nativeresolution}, {17, &Config::smoothscaling}, {18, &Config::followplayer},
    {lighting, &Config::lighting}, {21, &Config::volumetricsmoke}, {22, &Config::flashlight},
    {23, &Config::ceilinglights}, {25, &Config::impactmarks}, {27, &Config::casings}, {28, &Config::barrelleaks},
    {29, &Config::glassdebris}, {laser_sight, &Config::lasersight}, {32, &Config::autosave},
    {33, &Config::fixoriginalbugs}, {36, &Config::remainsloot}, {37, &Config::frontroll},
    {38, &Config::crouchedsteps},
}};

constexpr std::int32_t percent_max = 100;
constexpr std::int32_t intensity_step = 10;
constexpr std::int32_t ambient_step = 5;
constexpr std::int32_t quality_max = 2;
constexpr std::uint8_t laser_red = 0, laser_green = 1;
constexpr std::int32_t zoom_hundred = 100, zoom_half = 50;

// A linear search over the 23 entries; null for any id with no plain bool behind it.
const Toggle* find_toggle(std::int32_t id) {
    const auto at = std::find_if(toggles.begin(), toggles.end(), [id](const Toggle& t) { return t.id == id; });
    return at == toggles.end() ? nullptr : &*at;
}

std::string on_off(bool on) { return translate(on ? "ON" : "OFF"); }
std::int32_t within(std::int32_t value, std::int32_t maximum) { return std::clamp(value, 0, maximum); }
std::int32_t percent(std::int32_t value) { return within(value, percent_max); }
std::int32_t quality(const Config& s) { return within(s.lightingquality, quality_max); }
// One step up, back to 0 after 100; a value off the steps that the file held stays within 100.
std::int32_t wrap_step(std::int32_t value, std::int32_t step) {
    // With step 10: 90 gives 100 % 110 = 100; 100 gives 110 % 110 = 0; a stored 95 gives 105,
    // capped to 100; a stored -20 clamps to 0 and gives 10. With step 5, 100 gives 105 % 105 = 0.
    return std::min((percent(value) + step) % (percent_max + step), percent_max);
}
std::string percent_text(std::int32_t value) { return std::to_string(percent(value)) + "%"; }

std::string zoom_text(std::int32_t zoom) {
    if (zoom == 0) return translate("AUTO");
    // The zoom is in hundredths: 150 gives x1.5 and 200 gives x2; only a remainder of exactly 50
    // adds the .5.
    return "x" + std::to_string(zoom / zoom_hundred) + (zoom % zoom_hundred == zoom_half ? ".5" : "");
}

std::string quality_text(std::int32_t quality) {
    // Anything below 1 reads LOW and anything above 1 reads HIGH, so an out-of-range file value
    // shows as the nearer end.
    if (quality < 1) return translate("LOW");
    return translate(quality == 1 ? "MEDIUM" : "HIGH");
}

std::string blood_text(const Config& s) {
    // GORE needs both flags; goremode with bloodmarks off shows OFF.
    if (s.bloodmarks && s.goremode) return translate("GORE");
    return on_off(s.bloodmarks);
}

// The active language's label as the language list gives it, from the translation loaded when the
// language was applied: the row is drawn every frame, and listing the languages reads every folder.
std::string language_text() {
    const std::string& active = active_language();
    // An empty active name shows AUTO; a name with no loaded translation shows as stored, and a
    // loaded one without a label shows in upper case.
    if (active.empty()) return translate("AUTO");
    const Translation* loaded = find_translation(active);
    if (loaded == nullptr) return active;
    return loaded->label.empty() ? to_upper(active) : loaded->label;
}

// Cycles OFF, ON, GORE, OFF. A file state with gore set but blood off goes to ON with gore
// cleared.
void next_blood_state(Config& s) {
    if (s.bloodmarks && s.goremode) {
        s.bloodmarks = false;
        s.goremode = false;
    } else if (s.bloodmarks) {
        s.goremode = true;
    } else {
        s.bloodmarks = true;
        s.goremode = false;
    }
}

// Rumble runs only when the value really changes and a callback was given, so Right at 100% stays
// silent.
void set_intensity(Config& s, std::int32_t value, const std::function<void()>& rumble) {
    if (value == s.vibrationintensity) return;
    s.vibrationintensity = value;
    if (rumble) rumble();
}

}  // namespace

// Every page ends with BACK; the top page leaves out COLDMERE unless coldmere_moves_loaded(), so
// BACK's index there is 5 or 6.
std::vector<std::int32_t> enhancement_page_rows(std::int32_t page) {
    switch (page) {
    case enhancement_page::top:
        if (coldmere_moves_loaded()) return {controls, display, effects, game, cheats, coldmere, back};
        return {controls, display, effects, game, cheats, back};
    case enhancement_page::controls: return {keyboard, controller, 8, 9, 10, 11, 12, 13, intensity, back};
    case enhancement_page::display:
        return {15, zoom, 17, 18, lighting, lighting_quality, 21, 22, 23, ambient_light, back};
    case enhancement_page::effects: return {25, blood, 27, 28, 29, laser_sight, laser_colour, back};
    case enhancement_page::game: return {32, 33, language, online_news, back};
    case enhancement_page::cheats: return {36, back};
    case enhancement_page::coldmere: return {37, 38, back};
    default: return {};
    }
}

const char* enhancement_page_title(std::int32_t page) {
    // A page outside 0 to 6 gets an empty title instead of a read past the table.
    return page >= 0 && page < static_cast<std::int32_t>(titles.size()) ? titles[static_cast<std::size_t>(page)] : "";
}

const char* enhancement_row_label(std::int32_t id) {
    return id >= 0 && id < static_cast<std::int32_t>(labels.size()) ? labels[static_cast<std::size_t>(id)] : "";
}

// Ids 0 to 7 are the group links and the two binding screens; with BACK they show a centred label
// and no value.
bool is_link_row(std::int32_t id) { return (id >= controls && id <= controller) || id == back; }

bool enhancement_row_enabled(const Config& settings, std::int32_t id) {
    // Ids 20 to 24 span LIGHTING QUALITY, VOLUMETRIC SMOKE, FLASHLIGHT, CEILING LIGHTS and AMBIENT
    // LIGHT, so all five grey out while 3D LIGHTING is off.
    if (id >= lighting_quality && id <= ambient_light) return settings.lighting;
    if (id == laser_colour) return settings.lasersight;
    return true;
}

std::string enhancement_row_value(const Config& s, std::int32_t id) {
    if (const Toggle* toggle = find_toggle(id)) return on_off(s.*(toggle->setting));
    switch (id) {
    case intensity: return percent_text(s.vibrationintensity);
    case zoom: return zoom_text(s.viewzoom);
    case lighting_quality: return quality_text(s.lightingquality);
    case ambient_light: return percent_text(s.ambientlight);
    case blood: return blood_text(s);
    // Any lasercolor other than the green value shows RED.
    case laser_colour: return translate(s.lasercolor == laser_green ? "GREEN" : "RED");
    case language: return language_text();
    // ON only for exactly 1; any other stored number reads OFF.
    case online_news: return on_off(s.checkupdates == 1);
    default: return {};
    }
}

void activate_setting_row(Config& s, std::int32_t id, const std::function<void()>& rumble) {
    if (const Toggle* toggle = find_toggle(id)) {
        s.*(toggle->setting) = !(s.*(toggle->setting));
        return;
    }
    switch (id) {
    case intensity:
        set_intensity(s, wrap_step(s.vibrationintensity, intensity_step), rumble);
        break;
    case zoom: s.viewzoom = next_view_zoom(s.viewzoom, s.maximum_zoom); break;
    // Cycles 0, 1, 2, 0 from the clamped value: a stored 5 counts as 2 and becomes 0.
    case lighting_quality: s.lightingquality = (quality(s) + 1) % (quality_max + 1); break;
    case ambient_light: s.ambientlight = wrap_step(s.ambientlight, ambient_step); break;
    case blood: next_blood_state(s); break;
    // Green becomes red and every other value becomes green.
    case laser_colour: s.lasercolor = s.lasercolor == laser_green ? laser_red : laser_green; break;
    // 1 becomes 0 and any other value becomes 1, matching the ON test in enhancement_row_value.
    case online_news: s.checkupdates = s.checkupdates == 1 ? 0 : 1; break;
    default: break;
    }
}

void step_setting_row(Config& s, std::int32_t id, std::int32_t direction, const std::function<void()>& rumble) {
    switch (id) {
    case intensity:
        // Steps clamp at the ends instead of wrapping: INTENSITY at 100 with Right stays 100 and
        // no rumble runs; a stored 95 gives 100 with Right and 85 with Left.
        set_intensity(s, within(percent(s.vibrationintensity) + direction * intensity_step, percent_max), rumble);
        break;
    case lighting_quality: s.lightingquality = within(quality(s) + direction, quality_max); break;
    case ambient_light: s.ambientlight = within(percent(s.ambientlight) + direction * ambient_step, percent_max); break;
    // Left always picks red and Right green, whatever the current colour.
    case laser_colour: s.lasercolor = direction < 0 ? laser_red : laser_green; break;
    default: break;
    }
}

void cycle_language(Config& settings) {
    const std::vector<LanguageChoice> choices = list_languages();
    const auto current = std::find_if(choices.begin(), choices.end(),
                                      [](const LanguageChoice& c) { return c.name == active_language(); });
    // When the active language is missing from the list, or is its last entry, the cycle restarts
    // at the first choice.
    const bool last_or_none = current == choices.end() || current + 1 == choices.end();
    settings.language = last_or_none ? choices.front().name : (current + 1)->name;
    // The choice takes effect at once, not just in the stored setting; the GAME page then shows
    // its restart note while language_change_pending() holds.
    apply_language_setting(settings.language);
}

}  // namespace halvrost
