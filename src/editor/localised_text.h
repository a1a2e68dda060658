#pragma once
// The editor's two-language texts: each message holds its French and its English form together,
// and the form is chosen when the text is used: French while the game data's language number is
// 0, English for any other value (German data included).

#include <string>
#include <string_view>

namespace halvrost::editor {

struct LocalisedText {
    std::string_view french;
    std::string_view english;
};

// The form of the text in the interface language in effect now.
std::string_view in_language(const LocalisedText& text);
// The same, as a string of its own, for status lines built from it.
std::string text_in_language(const LocalisedText& localised);

}  // namespace halvrost::editor
