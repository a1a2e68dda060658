/*
 * Builds the files that mark an edition and writes them into one folder per edition.
 * edition_executable lays out zero-ended texts between filler runs, and unkcoff_file is filler of
 * a given size. write_edition picks one of these per Edition, and write_sample_editions calls it
 * for all four before adding two folders that hold only UNKCOFF.DAT.
 */
#include "sample-data/editions.h"

#include <string>

#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

// Every text is followed by a 0 byte, so a search can find where it ends.
void append_text(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Bytes that look like nothing in particular, so the texts are found by searching, not by place.
void append_filler(Bytes& out, std::size_t count, std::uint8_t seed) {
    // Byte i is seed + 37i kept to 8 bits: seed 0x11 gives 0x11, 0x36, 0x5B.
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(seed + i * 37));
}

}  // namespace

// The layout is the marker text, 200 filler bytes, "Ashgrave V" and the version, 300 filler bytes,
// the prompt, then 100 filler bytes.
Bytes edition_executable(std::string_view version, std::string_view prompt) {
    Bytes out;
    append_text(out, "MZ synthetic edition marker file");
    append_filler(out, 200, 0x11);
    append_text(out, "Ashgrave V" + std::string(version));
    append_filler(out, 300, 0x5A);
    append_text(out, prompt);
    append_filler(out, 100, 0xA3);
    return out;
}

Bytes unkcoff_file(std::size_t size) {
    Bytes out;
    append_filler(out, size, 0x07);
    return out;
}

void write_edition(const std::filesystem::path& out, Edition edition) {
    // Each case returns the void result of write_data_file, so exactly one file is written per
    // edition.
    switch (edition) {
        case Edition::French108:
            return write_data_file(out, "HALVROST.EXE", edition_executable("1.08", french_prompt));
        case Edition::Us123:
            return write_data_file(out, "HALVROST.EXE", edition_executable("1.23", us_prompt));
        case Edition::English101:
            return write_data_file(out, "USECODE/UNKCOFF.DAT", unkcoff_file(1232));
        case Edition::German107:
            return write_data_file(out, "HALVROST.EXE", edition_executable("1.07", german_prompt));
    }
}

void write_sample_editions(const std::filesystem::path& out) {
    write_edition(out / "french-1.08", Edition::French108);
    write_edition(out / "us-1.23", Edition::Us123);
    write_edition(out / "english-1.01", Edition::English101);
    write_edition(out / "german-1.07", Edition::German107);
    // The French size comes from the shared constant, while the US size is given here as 1244.
    // These two sizes alone tell the folders apart.
    write_data_file(out / "french-unkcoff", "USECODE/UNKCOFF.DAT", unkcoff_file(french_unkcoff_size));
    write_data_file(out / "us-unkcoff", "USECODE/UNKCOFF.DAT", unkcoff_file(1244));
}

}  // namespace halvrost::sample
