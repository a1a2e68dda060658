#pragma once
// A FIFO in a test's folder with a reader on it from the start, as a user points an output at a
// pipe into another program: the reader keeps every byte the first writer writes until it closes
// the FIFO. Nothing waits on a writer that never comes: finish() ends the reading whenever it is
// called, with what came so far.

#include <filesystem>
#include <string>
#include <thread>

namespace halvrost::testing {

class FifoReader {
public:
    // Makes the FIFO at `path` (mode 0666) and starts reading it; throws when it cannot.
    explicit FifoReader(const std::filesystem::path& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // Once the writer is done: every byte it wrote, in order.
    std::string finish();

private:
    void read();

    int fifo_ = -1;
    int stop_[2] = {-1, -1};
    std::string bytes_;
    std::thread reader_;
};

}  // namespace halvrost::testing
