// Starting the program again after an update.
#include "game/update_restart.h"

#include "game/program_messages.h"
#include "platform/restart_program.h"

namespace halvrost {

int restart_after_update(const std::filesystem::path& executable, std::ostream& err) {
    // An empty path is never tried; it and a failed start both print the message, flush err so it
    // shows before the exit, and return exit_fatal.
    if (!executable.empty() && restart_program(executable)) return exit_ok;
    err << "the update is installed, but " << executable.string() << " could not be started again: start it by hand\n";
    err.flush();
    return exit_fatal;
}

}  // namespace halvrost
