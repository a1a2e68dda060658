#include "editor/zeroed_buffer_worker.h"

#include <chrono>

namespace halvrost::editor {

void ZeroedBufferWorker::start(std::size_t size) {
    if (started()) return;
    // Value-initialised, so every page is written, and faulted in, on the worker. Without a thread
    // to spare the buffer is made on the first take() instead, rather than failing the view.
    made_ = std::async(std::launch::async | std::launch::deferred, [size] { return std::vector<std::uint8_t>(size); });
}

bool ZeroedBufferWorker::ready() const {
    return started() && made_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<std::uint8_t> ZeroedBufferWorker::take() { return started() ? made_.get() : std::vector<std::uint8_t>(); }

}  // namespace halvrost::editor
