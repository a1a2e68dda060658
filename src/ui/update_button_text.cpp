/*
 * Fills a translated "UPDATE TO %s" with a version by scanning the format itself instead of
 * passing it to printf. fill_once accepts only "%%" and a single "%s". fill_update_text falls back
 * to the English format when the translation is rejected, then cuts the result to the limit.
 */
#include "ui/update_button_text.h"

#include <optional>

#include "gamedata/languages.h"

namespace halvrost {

namespace {

constexpr const char* english_format = "UPDATE TO %s";

// The filled text, or none when the format is not plain text with exactly one "%s".
std::optional<std::string> fill_once(std::string_view format, std::string_view version) {
    std::string text;
    int fills = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        // A lone '%' at the end of the format rejects it.
        if (i + 1 >= format.size()) return std::nullopt;
        const char conversion = format[++i];
        if (conversion == '%') {
            text += '%';
        } else if (conversion == 's' && fills++ == 0) {
            text += version;
        } else {
            return std::nullopt;
        }
    }
    // A format without any "%s" is rejected here.
    if (fills != 1) return std::nullopt;
    return text;
}

}  // namespace

std::string fill_update_text(std::string_view format, std::string_view version) {
    // The English format always passes fill_once, so dereferencing its result always finds a
    // value. value_or evaluates that fallback even when the translation is accepted.
    std::string text = fill_once(format, version).value_or(*fill_once(english_format, version));
    // The cut counts chars of the string, so it is 160 bytes.
    if (text.size() > update_button_text_limit) text.resize(update_button_text_limit);
    return text;
}

std::string update_button_text(std::string_view version) { return fill_update_text(translate(english_format), version); }

}  // namespace halvrost
