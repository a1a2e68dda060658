#pragma once
// The files that tell the four editions of the game data apart: a HALVROST.EXE holding the
// version and the "press any key" prompt in the edition's language (plain bytes, not a program),
// or, for a data folder without the executable, a USECODE/UNKCOFF.DAT of the edition's size.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "gamedata/bytes.h"

namespace halvrost::sample {

enum class Edition { French108, Us123, English101, German107 };

// The prompt texts, in code page 850.
inline constexpr std::string_view french_prompt = "Appuyer sur une touche pour continuer.";
inline constexpr std::string_view us_prompt = "Press any key to continue.";
inline constexpr std::string_view german_prompt = "Beliebige Taste dr\x81" "cken, um fortzufahren.";

// Filler bytes around "Ashgrave V" + version and the prompt, each ended by a 0 byte.
Bytes edition_executable(std::string_view version, std::string_view prompt);
// A USECODE/UNKCOFF.DAT of the given size: 1236 French, 1244 US, 1232 English 1.01.
Bytes unkcoff_file(std::size_t size);
inline constexpr std::size_t french_unkcoff_size = 1236;

// Writes what identifies the edition into the data folder `out`: HALVROST.EXE for French 1.08,
// US 1.23 and German 1.07; only USECODE/UNKCOFF.DAT (1232 bytes) for English 1.01.
void write_edition(const std::filesystem::path& out, Edition edition);

// One data folder per edition under `out`, holding only what identifies it: "french-1.08",
// "us-1.23", "english-1.01" and "german-1.07" as write_edition makes them, and "french-unkcoff"
// and "us-unkcoff" without the executable, told apart by the size of UNKCOFF.DAT alone.
void write_sample_editions(const std::filesystem::path& out);

}  // namespace halvrost::sample
