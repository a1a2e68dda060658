#pragma once
// Making fresh memory present in one call before it is filled: the first touch of each page traps
// into the system, which on a virtual machine costs tens of microseconds, and a few megabytes of
// data files read at start-up touch a thousand pages.

#include <cstddef>

namespace halvrost {

// Makes the whole pages within [data, data + size) present and writable now, leaving their bytes
// as they are. Where the system cannot, nothing happens: the pages then come as they are touched.
void prefault_pages(void* data, std::size_t size);

}  // namespace halvrost
