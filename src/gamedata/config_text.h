#pragma once
// The line layer of the settings file: taking lines apart and replacing or removing the lines of
// a key, leaving every other line (comments, keys the engine does not know) as it was.

#include <string>
#include <string_view>
#include <vector>

namespace halvrost {

// Key and value of one line, both lower-cased (ASCII); both empty for a comment, an empty line or
// a line without "=". The value is the single word after the "=".
struct ConfigKeyValue {
    std::string key;
    std::string value;
};

ConfigKeyValue parse_config_line(std::string_view line);

// Everything after the line's first "=", with whitespace trimmed at both ends and case kept;
// empty when the line has no "=".
std::string raw_config_value(std::string_view line);

// The text cut at every CR and LF; empty pieces, also the one between CR and LF, are dropped.
std::vector<std::string> split_config_lines(std::string_view text);

// A copy of the file's lines that knows the key of each, for edits by key.
class KeyedConfigLines {
public:
    explicit KeyedConfigLines(const std::vector<std::string>& lines);

    // Replaces the first line of the key by key "=" value and removes the key's later lines
    // (reading takes the last copy, so a kept duplicate would undo the change at the next
    // start); appends the line when no line has the key. An empty key changes nothing.
    void set(std::string_view key, std::string_view value);

    // Removes every line of the key; an empty key changes nothing.
    void remove(std::string_view key);

    std::vector<std::string> lines() const;

private:
    struct Line {
        std::string text;
        std::string key;
    };
    std::vector<Line> lines_;
};

}  // namespace halvrost
