#include "world/small_block_pool.h"

#include <algorithm>
#include <new>

namespace halvrost {

namespace {

// Chunks double from a size a nearly empty World fills to one that a map of thousands of items
// needs only a few of.
constexpr std::size_t first_chunk_bytes = 4096;
constexpr std::size_t largest_chunk_bytes = 256 * 1024;

}  // namespace

SmallBlockPool::~SmallBlockPool() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        ::operator delete(chunks_);
        chunks_ = next;
    }
}

void* SmallBlockPool::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (!pooled(bytes, alignment)) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    FreeBlock*& list = free_[size_class(bytes)];
    if (FreeBlock* block = list) {
        list = block->next;
        return block;
    }
    return carve((size_class(bytes) + 1) * granule);
}

void SmallBlockPool::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    if (!pooled(bytes, alignment)) {
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
        return;
    }
    FreeBlock*& list = free_[size_class(bytes)];
    list = ::new (block) FreeBlock{list};
}

// The rest of a chunk too small for the block is left unused: at most one block's worth per chunk.
void* SmallBlockPool::carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        const std::size_t chunk_bytes = chunks_ ? std::min(2 * chunks_->bytes, largest_chunk_bytes) : first_chunk_bytes;
        chunks_ = ::new (::operator new(chunk_bytes)) Chunk{chunks_, chunk_bytes};
        next_ = reinterpret_cast<std::byte*>(chunks_ + 1);
        end_ = reinterpret_cast<std::byte*>(chunks_) + chunk_bytes;
    }
    void* block = next_;
    next_ += bytes;
    return block;
}

}  // namespace halvrost
