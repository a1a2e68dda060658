#include "game/save_to.h"

#include "gamedata/file_io.h"
#include "platform/temporary_folder.h"

namespace halvrost {

std::string save_to_description(const std::filesystem::path& file) { return file.stem().string(); }

void save_to_file(const std::filesystem::path& destination, const SaveIntoFolder& save) {
    const TemporaryFolder work(save_to_folder_prefix);
    save(work.path(), save_to_description(destination));
    const std::filesystem::path slot_file = work.path() / ("SAVEGAME." + std::to_string(save_to_slot));
    write_output_file(destination, read_whole_file(slot_file));
}

}  // namespace halvrost
