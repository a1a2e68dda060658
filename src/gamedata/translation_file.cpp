/*
 * Parses translation text line by line into a Translation. parse_translation strips a UTF-8 byte
 * order mark, splits on line feeds and drops a trailing carriage return. One LineParser counts the
 * lines, splits each at its first '=', passes both sides through unescape_translation_text and
 * utf8_to_cp850, and collects the entries and the label. read_translation_file only adds reading
 * the file, turning a FileError into one that names the path.
 */
#include "gamedata/translation_file.h"

#include <stdexcept>

#include "gamedata/code_page_850.h"
#include "gamedata/file_io.h"
#include "gamedata/format_conversions.h"

namespace halvrost {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string file_text(std::string_view side) { return utf8_to_cp850(unescape_translation_text(trim_blanks(side))); }

class LineParser {
public:
    explicit LineParser(std::vector<std::string>* errors) : errors_(errors) {}

    void parse(std::string_view line) {
        // Counted before any skip, so blank and '#' lines keep the numbers in error messages equal
        // to the file's line numbers.
        ++number_;
        const std::string_view content = trim_blanks(line);
        if (content.empty() || content.front() == '#') return;
        // The first '=' splits the line, so English text cannot hold one while a translation can;
        // each side is trimmed only after the split.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return error("no '='");
        const std::string english = file_text(line.substr(0, equals));
        std::string translated = file_text(line.substr(equals + 1));
        // The "@name" line sets the label even to empty text, and a later one replaces it.
        if (english == "@name") {
            result_.label = std::move(translated);
        } else if (english.empty()) {
            error("no English text");
        } else if (translated.empty()) {
            // An empty translation leaves the English text in use.
        } else if (format_conversions(translated) != format_conversions(english)) {
            error("the translation of \"" + cp850_to_utf8(english) + "\" does not keep its % conversions");
        } else {
            // A repeated English text keeps the last translation.
            result_.entries.insert_or_assign(english, std::move(translated));
        }
    }

    Translation take() { return std::move(result_); }

private:
    void error(const std::string& message) {
        if (errors_ != nullptr) errors_->push_back("line " + std::to_string(number_) + ": " + message);
    }

    std::vector<std::string>* errors_;
    std::size_t number_ = 0;
    Translation result_;
};

}  // namespace

std::string unescape_translation_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end, or before any character but n or a backslash, is copied; a
        // pair is consumed together, so backslash, backslash, n gives one backslash and then n.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Translation parse_translation(std::string_view text, std::vector<std::string>* errors) {
    if (text.size() > 2 && text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    LineParser parser(errors);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        parser.parse(line);
    }
    return parser.take();
}

Translation read_translation_file(const std::filesystem::path& path, std::vector<std::string>* errors) {
    Bytes bytes;
    try {
        bytes = read_whole_file(path);
    } catch (const FileError&) {
        throw FileError("cannot read " + path.string());
    }
    return parse_translation(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), errors);
}

}  // namespace halvrost
