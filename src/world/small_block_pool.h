#pragma once
// A memory resource for the many small blocks of one owner (the item table's nodes, the cell
// grid's lists): blocks of up to max_block bytes come from large chunks, by size classes of 16
// bytes, and a freed block waits on its class's list for the next of that class. Handing out and
// taking back cost a few instructions each, where the general heap or a standard pool resource
// costs a search. When the pool goes, its chunks wait for the next pools (up to a few megabytes
// for the whole program) and the rest go back to the heap. Larger blocks, and blocks aligned
// beyond 16, go to the heap directly. One pool is not for several threads at once; it is not
// copyable, as its blocks are its owner's.

#include <cstddef>
#include <memory_resource>

namespace halvrost {

class SmallBlockPool : public std::pmr::memory_resource {
public:
    static constexpr std::size_t max_block = 256;

    SmallBlockPool() = default;
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;
    ~SmallBlockPool() override;

private:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t class_count = max_block / granule;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk;
    struct SpareChunks;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    static bool pooled(std::size_t bytes, std::size_t alignment) { return bytes <= max_block && alignment <= granule; }
    static std::size_t size_class(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / granule; }
    void* carve(std::size_t bytes);
    // A chunk a pool gone left, or null.
    static Chunk* spare_chunk();

    FreeBlock* free_[class_count] = {};
    Chunk* chunks_ = nullptr;  // newest first
    std::byte* next_ = nullptr;  // the unused rest of the newest chunk
    std::byte* end_ = nullptr;
};

}  // namespace halvrost
