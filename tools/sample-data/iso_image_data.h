#pragma once
// ISO 9660 images built from a tree of entries, in the three sector forms that discs come in, with
// ways to plant the faults that a reader must survive.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"

namespace halvrost::sample {

enum class SectorForm {
    cooked,         // 2048-byte sectors
    raw_mode1,      // 2352-byte sectors, user data at 16
    raw_mode2_xa,   // 2352-byte sectors, user data at 24
};

struct IsoNode {
    std::string name;  // as stored, e.g. "README.TXT;1", "NOEXT.;1" or "STATIC"
    bool folder = false;
    Bytes data;                     // a file's bytes
    std::vector<IsoNode> children;  // a folder's entries, in stored order
    // A folder record that points back at the folder holding it.
    bool loops_to_parent = false;
    // Packs this folder's records tightly, so that one crosses the first 2048-byte boundary.
    bool records_cross_blocks = false;
};

// The image of a root folder holding `root`: system area, primary volume descriptor at logical
// sector 16, terminator, then folders and files.
Bytes iso_image(const std::vector<IsoNode>& root, SectorForm form = SectorForm::cooked);

// Relative paths ("STATIC/ANIM.DAT") and their bytes.
using FileList = std::vector<std::pair<std::string, Bytes>>;

// Every regular file below the folder, in path order.
FileList files_below(const std::filesystem::path& folder);
// The tree of a file list, files stored with ";1" as discs do.
std::vector<IsoNode> iso_tree(const FileList& files);

}  // namespace halvrost::sample
