// With HALVROST_FUZZ_TRACE_INPUTS=1 in its environment, a libFuzzer target prints one line to
// standard error for each input it runs, in the order it runs them:
//   input N: S bytes, hash H
// (N counting from 1, H the input's 64-bit FNV-1a), so that two runs can be compared input by
// input. It also prints what moves the inputs a run makes without always changing them within a
// short run, so that a comparison sees that too:
//   input 1: stack A, T threads, S at the start
// before the first input's line: where a variable on the stack lies (a changed environment or an
// address layout drawn anew moves it), and how many threads the process has then and had before
// libFuzzer started (its memory watch, which wakes on the clock, is a thread of its own); and
//   input N: after an allocator purge
// before input N when libFuzzer has just purged the allocator. The linker sends libFuzzer's calls
// of LLVMFuzzerTestOneInput and __sanitizer_purge_allocator here (--wrap), which then calls the
// real one. So that a traced run takes the same inputs as an untraced one, the trace touches no
// heap memory, coverage does not follow this file (cmake/fuzz_coverage_ignore.txt), and it calls
// no string comparison of the C library: the sanitizers tell libFuzzer the operands of those, which
// it then tries in its inputs.
#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/fnv1a.h"

extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __real___sanitizer_purge_allocator();

namespace {

bool traced() {
    static const bool on = [] {
        const char* value = std::getenv("HALVROST_FUZZ_TRACE_INPUTS");
        return value != nullptr && value[0] == '1' && value[1] == '\0';
    }();
    return on;
}

std::uint64_t inputs_run = 0;

// The process's thread count from /proc/self/status ("Threads:\tN"), read into a buffer on the stack;
// 0 when it cannot be read.
int thread_count() {
    char status[8192];
    const int file = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    std::size_t length = 0;
    while (length < sizeof status) {
        const ssize_t got = ::read(file, status + length, sizeof status - length);
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    ::close(file);
    // Compared by hand: see above.
    constexpr std::string_view label = "\nThreads:\t";
    for (std::size_t at = 0; at + label.size() < length; ++at) {
        std::size_t matched = 0;
        while (matched < label.size() && status[at + matched] == label[matched]) ++matched;
        if (matched < label.size()) continue;
        int count = 0;
        for (at += label.size(); at < length && status[at] >= '0' && status[at] <= '9'; ++at)
            count = count * 10 + (status[at] - '0');
        return count;
    }
    return 0;
}

// Before libFuzzer starts: the sanitizers' threads alone.
const int threads_at_start = traced() ? thread_count() : 0;

}  // namespace

extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (traced()) {
        const std::uint64_t hash = halvrost::testing::fnv1a({data, size});
        if (++inputs_run == 1)
            std::fprintf(stderr, "input 1: stack %p, %d threads, %d at the start\n", static_cast<const void*>(&hash),
                         thread_count(), threads_at_start);
        std::fprintf(stderr, "input %" PRIu64 ": %zu bytes, hash %016" PRIx64 "\n", inputs_run, size, hash);
    }
    return __real_LLVMFuzzerTestOneInput(data, size);
}

extern "C" void __wrap___sanitizer_purge_allocator() {
    if (traced()) std::fprintf(stderr, "input %" PRIu64 ": after an allocator purge\n", inputs_run + 1);
    __real___sanitizer_purge_allocator();
}
