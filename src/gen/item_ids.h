#pragma once
// The process-wide item id counter of the generator and the editor. Ids tell items apart while a
// program runs; they are never written to disk.

#include <cstdint>

namespace halvrost::editor::gen {

// The counter's value, advanced by one atomically; the first call gives 1. Safe from any thread.
std::int32_t next_item_id();

}  // namespace halvrost::editor::gen
