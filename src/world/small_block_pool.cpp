#include "world/small_block_pool.h"

#include <algorithm>
#include <mutex>
#include <new>

#include <sanitizer/asan_interface.h>

namespace halvrost {

// A whole number of granules, so that the blocks after it keep their alignment.
struct SmallBlockPool::Chunk {
    alignas(granule) Chunk* next;
    std::size_t bytes;  // with this header
};

namespace {

// Chunks double from a size a nearly empty World fills to one that a map of thousands of items
// needs only a few of.
constexpr std::size_t first_chunk_bytes = 4096;
constexpr std::size_t largest_chunk_bytes = 256 * 1024;

// The chunks of pools gone, for the next pools: a load makes one World and drops another, and
// chunks handed back to the heap go back to the system, to cost a fault per page on the next load.
// More than two large Worlds' worth goes back to the heap.
constexpr std::size_t max_spare_bytes = 4 * 1024 * 1024;

}  // namespace

struct SmallBlockPool::SpareChunks {
    std::mutex mutex;
    Chunk* chunks = nullptr;
    std::size_t bytes = 0;

    // Never destroyed: its chunks stay reachable from here until the program ends.
    static SpareChunks& instance() {
        static auto* spare = new SpareChunks;
        return *spare;
    }
};

SmallBlockPool::~SmallBlockPool() {
    SpareChunks& spare = SpareChunks::instance();
    const std::lock_guard lock(spare.mutex);
    while (chunks_) {
        Chunk* chunk = chunks_;
        chunks_ = chunk->next;
        if (spare.bytes + chunk->bytes > max_spare_bytes) {
            ::operator delete(chunk);
            continue;
        }
        chunk->next = spare.chunks;
        spare.chunks = chunk;
        spare.bytes += chunk->bytes;
    }
}

void* SmallBlockPool::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (!pooled(bytes, alignment)) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    const std::size_t class_bytes = (size_class(bytes) + 1) * granule;
    FreeBlock*& list = free_[size_class(bytes)];
    if (FreeBlock* block = list) {
        ASAN_UNPOISON_MEMORY_REGION(block, class_bytes);
        list = block->next;
        return block;
    }
    return carve(class_bytes);
}

void SmallBlockPool::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    if (!pooled(bytes, alignment)) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    FreeBlock*& list = free_[size_class(bytes)];
    list = ::new (block) FreeBlock{list};
    // Under AddressSanitizer a block used after it was given back faults as it would on the heap.
    ASAN_POISON_MEMORY_REGION(block, (size_class(bytes) + 1) * granule);
}

// The rest of a chunk too small for the block is left unused: at most one block's worth per chunk.
void* SmallBlockPool::carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        Chunk* chunk = spare_chunk();
        if (!chunk) {
            const std::size_t chunk_bytes = chunks_ ? std::min(2 * chunks_->bytes, largest_chunk_bytes) : first_chunk_bytes;
            chunk = ::new (::operator new(chunk_bytes)) Chunk{nullptr, chunk_bytes};
        }
        chunk->next = chunks_;
        chunks_ = chunk;
        next_ = reinterpret_cast<std::byte*>(chunk + 1);
        end_ = reinterpret_cast<std::byte*>(chunk) + chunk->bytes;
        ASAN_POISON_MEMORY_REGION(next_, static_cast<std::size_t>(end_ - next_));
    }
    void* block = next_;
    next_ += bytes;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

SmallBlockPool::Chunk* SmallBlockPool::spare_chunk() {
    SpareChunks& spare = SpareChunks::instance();
    const std::lock_guard lock(spare.mutex);
    Chunk* chunk = spare.chunks;
    if (chunk) {
        spare.chunks = chunk->next;
        spare.bytes -= chunk->bytes;
    }
    return chunk;
}

}  // namespace halvrost
