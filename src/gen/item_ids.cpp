/*
 * Hands out ids from one atomic counter that starts at 1 on first use.
 */
#include "gen/item_ids.h"

#include <atomic>

namespace halvrost::editor::gen {

std::int32_t next_item_id() {
    static std::atomic<std::int32_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace halvrost::editor::gen
