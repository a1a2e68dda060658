// With HALVROST_FUZZ_TRACE_INPUTS=1 in its environment, a libFuzzer target prints one line to
// standard error for each input it runs, in the order it runs them:
//   input N: S bytes, hash H
// (N counting from 1, H the input's 64-bit FNV-1a), so that two runs can be compared input by
// input. The linker sends libFuzzer's calls of LLVMFuzzerTestOneInput here (--wrap), which then
// calls the target's own. Coverage does not follow this file (cmake/fuzz_coverage_ignore.txt): a
// traced run takes the same inputs as an untraced one.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/fnv1a.h"

extern "C" int __real_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int __wrap_LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool traced = [] {
        const char* value = std::getenv("HALVROST_FUZZ_TRACE_INPUTS");
        return value != nullptr && std::string_view(value) == "1";
    }();
    static std::uint64_t count = 0;
    if (traced) {
        const std::uint64_t hash = halvrost::testing::fnv1a({data, size});
        std::fprintf(stderr, "input %" PRIu64 ": %zu bytes, hash %016" PRIx64 "\n", ++count, size, hash);
    }
    return __real_LLVMFuzzerTestOneInput(data, size);
}
