/*
 * Opens and closes the kernel's modal levels: each open adds an idle ModalProcess and raises a
 * level on it, and closing ends that process and lowers the level.
 */
#include "game/modal_level.h"

#include <memory>
#include <utility>

#include "world/kernel/kernel.h"
#include "world/kernel/modal_process.h"

namespace halvrost {

std::uint16_t open_modal_level(Kernel& kernel, bool stop_frame) {
    auto process = std::make_unique<ModalProcess>();
    // The reference is taken before the move hands ownership to the kernel.
    Process& standing = *process;
    const std::uint16_t pid = kernel.add_process(std::move(process));
    if (pid != 0) kernel.raise_modal_level(standing);
    if (stop_frame) kernel.stop = true;
    return pid;
}

void close_modal_level(Kernel& kernel, std::uint16_t pid) {
    if (Process* process = kernel.get_process(pid)) process->terminate(0);
    kernel.lower_modal_level();
}

}  // namespace halvrost
