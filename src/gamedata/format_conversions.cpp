#include "gamedata/format_conversions.h"

namespace halvrost {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads one conversion that starts just after a "%"; `i` ends past its conversion character.
std::string read_conversion(std::string_view text, std::size_t& i) {
    std::string signature;
    const auto at_end = [&] { return i >= text.size(); };
    const auto skip_digits = [&] {
        while (!at_end() && is_digit(text[i])) ++i;
    };
    // A star width or precision takes an argument; digits do not.
    const auto read_count = [&] {
        if (!at_end() && text[i] == '*') {
            signature += '*';
            ++i;
        }
        skip_digits();
    };

    while (!at_end() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos) ++i;
    read_count();
    if (!at_end() && text[i] == '.') {
        ++i;
        read_count();
    }
    while (!at_end() && std::string_view("hljztL").find(text[i]) != std::string_view::npos) signature += text[i++];
    signature += at_end() ? '?' : text[i++];
    return signature;
}

}  // namespace

std::vector<std::string> format_conversions(std::string_view text) {
    std::vector<std::string> conversions;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i++] != '%') continue;
        if (i < text.size() && text[i] == '%') {
            ++i;
            continue;
        }
        conversions.push_back(read_conversion(text, i));
    }
    return conversions;
}

}  // namespace halvrost
