/*
 * Reads and writes the settings file. parse keeps every line and hands the value of each
 * recognised key to that key's reader from the key table. to_text asks each key's writer for a
 * value and edits the kept lines to match. set_line and remove_key apply the same line edits
 * directly. Reading falls back to empty text, and saving turns either kind of write failure into
 * one FileError.
 */
#include "gamedata/config.h"

#include <stdexcept>

#include "gamedata/config_keys.h"
#include "gamedata/config_text.h"
#include "gamedata/file_io.h"

namespace halvrost {

namespace {

// A file with none of the engine's keys comes from the first release or is new: switch on the
// engine's features that such a player would otherwise never find.
void apply_second_defaults(Config& c) {
    // Each field set here, as well as flashlight and viewzoom, belongs to an engine key that the
    // table writes on every save. A saved file therefore never counts as new again, and a choice
    // the user turned off stays off.
    for (bool Config::*field :
         {&Config::followplayer, &Config::directionalmove, &Config::directionalaim, &Config::smoothscaling,
          &Config::lighting, &Config::togglerun, &Config::impactmarks, &Config::bloodmarks, &Config::casings,
          &Config::barrelleaks, &Config::glassdebris, &Config::remainsloot, &Config::fixoriginalbugs})
        c.*field = true;
    c.flashlight = false;
    c.viewzoom = 200;
}

}  // namespace

Config Config::parse(std::string_view text) {
    Config config;
    config.lines = split_config_lines(text);
    bool engine_key_seen = false;
    for (const std::string& line : config.lines) {
        const ConfigKeyValue split = parse_config_line(line);
        const ConfigKey* key = find_config_key(split.key);
        if (key == nullptr) continue;
        // Only keys flagged as engine keys count. A file holding just release keys, or keys such
        // as keymap that carry no engine flag, still gets the second defaults.
        engine_key_seen = engine_key_seen || key->engine_key;
        key->read(config, split.value, line);
    }
    // This runs after the loop. No engine key was read, so it overwrites nothing the file set.
    if (!engine_key_seen) apply_second_defaults(config);
    return config;
}

std::string Config::to_text() const {
    KeyedConfigLines out(lines);
    for (const ConfigKey& key : config_keys()) {
        // A key without a writer, such as coldmere, leaves its line as the user wrote it.
        if (!key.write) continue;
        if (const auto value = key.write(*this))
            out.set(key.name, *value);
        else
            out.remove(key.name);
    }
    std::string text;
    // Every line ends in CR LF, the last one included. No lines give empty text.
    for (const std::string& line : out.lines()) text += line + "\r\n";
    return text;
}

void Config::save(const std::filesystem::path& path) const {
    const std::string text = to_text();
    try {
        write_file_replacing(path, ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const FileError&) {
        throw FileError("cannot write " + path.string());
    } catch (const std::filesystem::filesystem_error&) {
        throw FileError("cannot write " + path.string());
    }
}

void Config::set_line(std::string_view key, std::string_view value) {
    KeyedConfigLines keyed(lines);
    keyed.set(key, value);
    lines = keyed.lines();
}

void Config::remove_key(std::string_view key) {
    KeyedConfigLines keyed(lines);
    keyed.remove(key);
    lines = keyed.lines();
}

Config read_config(const std::filesystem::path& path) {
    Bytes bytes;
    try {
        bytes = read_whole_file(path);
    } catch (const FileError&) {
        // Missing or unreadable: a first start.
    }
    return Config::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::int32_t next_view_zoom(std::int32_t current, std::int32_t maximum) {
    if (current < 100) return 100;
    // For example, current 150 with maximum 400 steps to 200. Current 120 with maximum 100 gives
    // 0. Any current below 100, including the automatic 0, gives 100.
    if (current < 150) return maximum >= 150 ? 150 : 0;
    if (current < 200 && maximum >= 200) return 200;
    if (current < 300 && maximum >= 300) return 300;
    return current < 400 && maximum >= 400 ? 400 : 0;
}

}  // namespace halvrost
