#include "game/save_to.h"

#include "gamedata/file_io.h"
#include "platform/ending_signals.h"
#include "platform/temporary_folder.h"

namespace halvrost {

namespace {

// The saved game's bytes, by way of the work folder, which is gone again when this returns: a
// Ctrl+C meanwhile waits for its removal.
Bytes save_in_work_folder(const std::string& description, const SaveIntoFolder& save) {
    const EndingSignalsHeld held;
    const TemporaryFolder work(save_to_folder_prefix);
    save(work.path(), description);
    return read_whole_file(work.path() / ("SAVEGAME." + std::to_string(save_to_slot)));
}

}  // namespace

std::string save_to_description(const std::filesystem::path& file) { return file.stem().string(); }

void save_to_file(const std::filesystem::path& destination, const SaveIntoFolder& save) {
    // Written only once the work folder is gone: the output may wait on a pipe for as long as its
    // reader likes, or be cut off by it.
    write_output_file(destination, save_in_work_folder(save_to_description(destination), save));
}

}  // namespace halvrost
