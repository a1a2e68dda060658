// Any bytes either open as a disc image or fail with one of the reader's texts. An opened image
// lists files that can all be found and read, and extraction writes nothing outside its folder.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "gamedata/ascii_case.h"
#include "gamedata/iso_image.h"

namespace {

namespace fs = std::filesystem;

bool is_reader_text(const std::string& text) {
    return text == "ISO image truncated" || text == "F.iso is not an ISO 9660 image" ||
           text.rfind("F.iso has a folder loop at /", 0) == 0 ||
           text.rfind("F.iso nests folders too deeply at /", 0) == 0;
}

// Extraction may also meet names that clash with each other (a file where a folder goes).
bool is_extraction_text(const std::string& text) {
    return is_reader_text(text) || text.rfind("unsafe file name in F.iso: ", 0) == 0 ||
           text.rfind("cannot write ", 0) == 0;
}

// The process id at one width: the folder's path reaches the extraction, whose paths then take as
// many more bytes as the id has digits and so cover differently, and a run that repeats its inputs
// must not depend on which id it got.
std::string padded_process_id() {
    constexpr std::size_t width = 10;  // the widest 32-bit id
    const std::string id = std::to_string(::getpid());
    return std::string(width - std::min(width, id.size()), '0') + id;
}

// One scratch folder per process, removed at exit: it holds only "out", and extraction goes below it.
struct Sandbox {
    fs::path path = fs::temp_directory_path() / ("halvrost-fuzz-iso-" + padded_process_id());
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& sandbox() {
    static const Sandbox box;
    return box.path;
}

void check_nothing_escaped() {
    for (const auto& entry : fs::directory_iterator(sandbox()))
        if (entry.path().filename() != "out") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    std::optional<IsoImage> image;
    try {
        image.emplace(std::make_unique<std::istringstream>(std::string(data, data + size)), "F.iso");
    } catch (const std::runtime_error& e) {
        if (!is_reader_text(e.what())) std::abort();
        return 0;
    }

    for (const IsoFile& file : image->files()) {
        const IsoFile* found = image->find(file.path);
        if (found == nullptr || !equal_ignoring_case(found->path, file.path)) std::abort();
        try {
            if (image->read_range(file, 0, ~0ull).size() != file.size) std::abort();
            if (image->read_range(file, file.size, 1).size() != 0) std::abort();
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()) != "ISO image truncated") std::abort();
        }
    }

    fs::remove_all(sandbox());
    fs::create_directories(sandbox() / "out");
    try {
        image->extract_to(sandbox() / "out", {"CATALOG"});
    } catch (const std::runtime_error& e) {
        if (!is_extraction_text(e.what())) std::abort();
    }
    check_nothing_escaped();
    return 0;
}
