#pragma once
// Reading a program's --help text back: the line of one option, and the words that name options.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace halvrost::testing {

// The line that shows `form` (an option's name and values), two spaces in and two before its
// meaning; "" when no line does.
inline std::string usage_line(std::string_view usage, std::string_view form) {
    const std::string start = "\n  " + std::string(form) + "  ";
    const std::size_t at = usage.find(start);
    if (at == std::string_view::npos) return "";
    return std::string(usage.substr(at + 1, usage.find('\n', at + 1) - at - 1));
}

// Each word of the text that starts with "-", without the brackets and punctuation around it.
inline std::vector<std::string> option_words(std::string_view usage) {
    std::istringstream words{std::string(usage)};
    std::vector<std::string> named;
    for (std::string word; words >> word;) {
        word.erase(0, word.find_first_not_of("[("));
        word.erase(word.find_last_not_of("]),:.") + 1);
        if (word.size() >= 2 && word[0] == '-') named.push_back(word);
    }
    return named;
}

}  // namespace halvrost::testing
