/*
 * Writes the sample data into a scratch folder, reads it back as a file list and deletes the
 * folder, then adds the extra catalogue files, sorts the list and packs it as GAME.GOG beside the
 * data folder.
 */
#include "sample-data/game_gog_data.h"

#include <algorithm>

#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace fs = std::filesystem;

namespace {

// The data set is written once to disk, packed, and removed again, even when packing fails.
class ScratchFolder {
public:
    // Clears anything left from an earlier run, so only freshly written files get listed.
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) { fs::remove_all(path_); }
    ~ScratchFolder() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

FileList game_gog_extra_files() {
    return {{"CATALOG/LIST.TXT", Bytes{'l', 'i', 's', 't'}}, {"STATIC/CATALOG/KEPT.DAT", Bytes{'k'}}};
}

fs::path write_game_gog(const fs::path& folder) {
    FileList files;
    {
        const ScratchFolder data(folder / "GAME.GOG.files");
        write_sample_data(data.path());
        files = files_below(data.path());
    }
    const FileList extra = game_gog_extra_files();
    files.insert(files.end(), extra.begin(), extra.end());
    std::sort(files.begin(), files.end());
    write_data_file(folder, "GAME.GOG", iso_image(iso_tree(files)));
    return folder / "GAME.GOG";
}

}  // namespace halvrost::sample
