#pragma once
// Counts the test program's heap allocations while a CountAllocations object lives. The global
// allocation functions of the audio test program are replaced to make this possible.

#include <cstddef>

namespace halvrost::testing {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    std::size_t count() const;
};

}  // namespace halvrost::testing
