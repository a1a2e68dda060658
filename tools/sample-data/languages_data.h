#pragma once
// A languages folder: "fr", "de" and "en" translation files (port.txt, UTF-8) of the interface
// texts, and a STATIC sub-folder in "de" whose GLOB.FLX replaces the data folder's.

#include <filesystem>

namespace halvrost::sample {

// French: byte-order mark and CR LF line ends, accents and the two escapes, then the message box's
// "Ok" and "Saving failed.", the shop's questions and lines, and the enhancement pages' and key
// names' words (DISPLAY, BACK, ON, OFF, NONE, SHIFT, KEY, KEYPAD, UP ARROW, and an F11 that must
// never be used); every line reads without an error, as the game's start shows it. German: LF
// only, umlauts, label "DEUTSCH", "ENHANCEMENTS", "UPDATE TO %s" and the shop's questions and lines.
// English: label only and one entry, the last line without a line feed. Every shop line keeps its
// number within the 63 characters a line may have.
void write_sample_languages(const std::filesystem::path& folder);
// Only the French and English files: two languages without game files of their own.
void write_interface_languages(const std::filesystem::path& folder);

}  // namespace halvrost::sample
