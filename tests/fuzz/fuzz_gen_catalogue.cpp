// A name table and an entry list from the input run through the generator's usecode catalogue:
// one code bit and one name per shape, names at most 13 bytes without NUL, and a code bit exactly
// where entry i + 2 exists and is not empty. Input: an entry count byte, a shape count byte, one
// byte per class entry (its length), then the name table.
#include <cstdint>
#include <cstdlib>

#include "gen/usecode_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    if (size < 2) return 0;
    const std::size_t count = data[0] % 64;
    const std::size_t shapes = data[1];
    std::size_t at = 2;
    FlexEntries entries(count);
    for (std::size_t i = 2; i < count && at < size; ++i) entries[i].assign(data[at++] % 4, 0xAA);
    if (count > 1) entries[1].assign(data + at, data + size);

    const UsecodeCatalogue catalogue = read_usecode_catalogue(entries, shapes);
    if (catalogue.has_code.size() != shapes || catalogue.class_names.size() != shapes) std::abort();
    for (std::size_t i = 0; i < shapes; ++i) {
        const bool code = i + 2 < count && !entries[i + 2].empty();
        if (catalogue.has_code[i] != code) std::abort();
        const std::string& name = catalogue.class_names[i];
        if (name.size() > 13 || name.find('\0') != std::string::npos || (count < 2 && !name.empty())) std::abort();
    }
    return 0;
}
