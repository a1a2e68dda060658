#pragma once
// The end of an interactive run after an installed update: the program starts its own executable
// again with the same arguments (no shell) and this one exits.

#include <filesystem>
#include <ostream>

namespace halvrost {

// 0 when `executable` was started; otherwise "the update is installed, but <executable> could not
// be started again: start it by hand\n" on `err` and 1.
int restart_after_update(const std::filesystem::path& executable, std::ostream& err);

}  // namespace halvrost
