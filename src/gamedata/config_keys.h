#pragma once
// How each key of the settings file is read into its Config field and written back.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/config.h"

namespace halvrost {

struct ConfigKey {
    std::string_view name;
    // One of the keys that only the engine writes: a file with none of them gets the defaults
    // for a first-release file.
    bool engine_key = false;
    // Reads the key's line into the config: `value` is the lower-cased word, `line` the whole line.
    std::function<void(Config&, std::string_view value, std::string_view line)> read;
    // The value to write, or nullopt to remove the key's lines; empty for a key never written.
    std::function<std::optional<std::string>(const Config&)> write;
};

// Every key the engine knows, in the order to_text writes them.
const std::vector<ConfigKey>& config_keys();

// The key of that name, or null for a key the engine does not know.
const ConfigKey* find_config_key(std::string_view name);

}  // namespace halvrost
