#pragma once
// A zeroed byte buffer made on a worker thread. Fresh memory costs a page fault per 4 KiB page on
// first touch, several milliseconds for a zoomed-out view picture; the worker spends them while the
// main thread does other work. The buffer is the worker's own until taken, so nothing is shared.
// Without a thread to spare, take() makes the buffer itself.
// Failures: take() passes on the worker's std::bad_alloc.

#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

namespace halvrost::editor {

class ZeroedBufferWorker {
public:
    // Starts making a zeroed buffer of `size` bytes, unless one is already started and not taken.
    void start(std::size_t size);
    // Whether a buffer was started and not yet taken.
    bool started() const { return made_.valid(); }
    // Whether the started buffer is made, so that take() returns at once.
    bool ready() const;
    // The started buffer, waiting for the worker if it is still busy; empty when none was started.
    std::vector<std::uint8_t> take();

private:
    std::future<std::vector<std::uint8_t>> made_;
};

}  // namespace halvrost::editor
