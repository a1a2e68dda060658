/*
 * Takes settings-file lines apart into a lower-cased key and value, and edits a file's lines by
 * key. split_config_lines cuts the text into lines, and the KeyedConfigLines constructor keys each
 * line through parse_config_line. set and remove then match only on that stored key, so comments,
 * lines without "=" and keys the engine does not know stay in their places and order.
 */
#include "gamedata/config_text.h"

#include <algorithm>

#include "gamedata/ascii_case.h"

namespace halvrost {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The run from `from` up to the next whitespace (or "=" when asked), or the end.
std::string_view word_at(std::string_view line, std::size_t from, bool stop_at_equals) {
    std::size_t end = from;
    while (end < line.size() && !is_space(line[end]) && !(stop_at_equals && line[end] == '=')) ++end;
    return line.substr(from, end - from);
}

std::size_t skip_space(std::string_view line, std::size_t from) {
    while (from < line.size() && is_space(line[from])) ++from;
    return from;
}

}  // namespace

ConfigKeyValue parse_config_line(std::string_view line) {
    // Only a first character of '#' or '/' marks a comment here; an indented "#x=1" goes on and
    // yields the key "#x".
    if (line.empty() || line.front() == '#' || line.front() == '/') return {};
    const std::size_t key_start = skip_space(line, 0);
    const std::size_t equals = line.find('=', key_start);
    if (equals == std::string_view::npos) return {};
    // The key stops at whitespace or "=", so "speed = fast" gives "speed"; "=fast" gives an empty
    // key, which the edits treat like a comment.
    const std::string_view key = word_at(line, key_start, true);
    // The value may itself hold "=": only whitespace ends it.
    const std::string_view value = word_at(line, skip_space(line, equals + 1), false);
    return {to_lower(key), to_lower(value)};
}

std::string raw_config_value(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    std::size_t begin = skip_space(line, equals + 1);
    std::size_t end = line.size();
    while (end > begin && is_space(line[end - 1])) --end;
    return std::string(line.substr(begin, end - begin));
}

std::vector<std::string> split_config_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Using <= lets the piece after the last break be taken; for "a\r\nb" the pieces are "a", an
    // empty one between CR and LF that is skipped, and "b".
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

KeyedConfigLines::KeyedConfigLines(const std::vector<std::string>& lines) {
    lines_.reserve(lines.size());
    // The text is kept exactly as read; the parsed key serves only for matching.
    for (const std::string& line : lines) lines_.push_back({line, parse_config_line(line).key});
}

void KeyedConfigLines::set(std::string_view key, std::string_view value) {
    // Comments and lines without "=" carry the empty key; no edit may reach them.
    if (key.empty()) return;
    // The new line is written as key "=" value, with no spaces, whatever layout the old line had.
    Line line{std::string(key) + "=" + std::string(value), std::string(key)};
    const auto has_key = [key](const Line& l) { return l.key == key; };
    const auto first = std::find_if(lines_.begin(), lines_.end(), has_key);
    if (first == lines_.end()) {
        lines_.push_back(std::move(line));
        return;
    }
    *first = std::move(line);
    // Starting at first + 1 keeps the replaced line where the key first stood; remove_if keeps the
    // other lines in order.
    lines_.erase(std::remove_if(first + 1, lines_.end(), has_key), lines_.end());
}

void KeyedConfigLines::remove(std::string_view key) {
    if (key.empty()) return;
    // std::erase_if needs C++20.
    std::erase_if(lines_, [key](const Line& l) { return l.key == key; });
}

std::vector<std::string> KeyedConfigLines::lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const Line& line : lines_) out.push_back(line.text);
    return out;
}

}  // namespace halvrost
