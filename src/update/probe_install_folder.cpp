/*
 * Tests whether updates can be installed in the folder: it creates the work folder, writes a
 * one-byte probe and renames it, then removes the probe, the renamed probe and the work folder
 * whatever the outcome.
 */
#include <fstream>

#include "update/file_ops.h"
#include "update/install_folder.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

bool write_probe(const fs::path& path) {
    std::ofstream probe(path, std::ios::binary | std::ios::trunc);
    probe << 'x';
    probe.close();
    return !probe.fail();
}

}  // namespace

bool probe_install_folder(const fs::path& install_folder) {
    const fs::path work = install_folder / update_files::work_folder;
    std::error_code error;
    fs::create_directories(work, error);
    if (error) return false;
    const fs::path probe = work / "probe", moved = work / "probe.moved";
    const bool written = write_probe(probe);
    // The rename is tried only after a successful write; rename_replacing returns an error code,
    // so an empty code means the rename worked.
    const bool renamed = written && !rename_replacing(probe, moved);
    remove_entry(probe);
    remove_entry(moved);
    remove_entry(work);
    return written && renamed;
}

}  // namespace halvrost
