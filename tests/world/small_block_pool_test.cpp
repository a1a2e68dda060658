// The small-block pool: every block its own bytes at its alignment, freed blocks reused by size class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "world/small_block_pool.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVROST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(HALVROST_UNDER_ASAN)
#define HALVROST_UNDER_ASAN 1
#endif
#ifdef HALVROST_UNDER_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace halvrost {
namespace {

struct Block {
    void* at;
    std::size_t bytes, alignment;
    unsigned char fill;
};

TEST(SmallBlockPool, BlocksOfEverySizeAndAlignmentKeepTheirOwnBytes) {
    SmallBlockPool pool;
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t bytes = 1; bytes <= SmallBlockPool::max_block + 40; bytes += 7)
            for (const std::size_t alignment : {std::size_t{1}, std::size_t{8}, std::size_t{16}, std::size_t{64}}) {
                const auto fill = static_cast<unsigned char>(blocks.size());
                Block block{pool.allocate(bytes, alignment), bytes, alignment, fill};
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.at) % alignment, 0u) << bytes << " " << alignment;
                std::memset(block.at, fill, bytes);
                blocks.push_back(block);
            }
    // Every other block freed and asked for again, so that reused blocks are checked too.
    for (std::size_t k = 0; k < blocks.size(); k += 2) pool.deallocate(blocks[k].at, blocks[k].bytes, blocks[k].alignment);
    for (std::size_t k = 0; k < blocks.size(); k += 2) {
        blocks[k].at = pool.allocate(blocks[k].bytes, blocks[k].alignment);
        std::memset(blocks[k].at, blocks[k].fill, blocks[k].bytes);
    }
    for (const Block& block : blocks) {
        const auto* bytes = static_cast<const unsigned char*>(block.at);
        for (std::size_t k = 0; k < block.bytes; ++k) ASSERT_EQ(bytes[k], block.fill) << block.bytes;
        pool.deallocate(block.at, block.bytes, block.alignment);
    }
}

TEST(SmallBlockPool, AFreedBlockIsHandedOutAgainForItsSizeClassOnly) {
    SmallBlockPool pool;
    void* block = pool.allocate(40, 8);
    pool.deallocate(block, 40, 8);
    void* other_class = pool.allocate(16, 8);
    EXPECT_NE(other_class, block);
    EXPECT_EQ(pool.allocate(33, 8), block);  // 33 to 48 bytes share the class
}

#ifdef HALVROST_UNDER_ASAN
// A block given back, and the part of a chunk not yet handed out, fault when touched, as the heap's do.
TEST(SmallBlockPool, BlocksNotHandedOutArePoisoned) {
    SmallBlockPool pool;
    auto* block = static_cast<char*>(pool.allocate(40, 8));
    EXPECT_FALSE(__asan_region_is_poisoned(block, 40));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 48));
    pool.deallocate(block, 40, 8);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 47));
    EXPECT_EQ(pool.allocate(40, 8), block);
    EXPECT_FALSE(__asan_region_is_poisoned(block, 40));
}
#endif

TEST(SmallBlockPool, TheNextPoolCarvesFromTheChunkOfTheLastPoolGone) {
    void* first = nullptr;
    {
        SmallBlockPool gone;
        first = gone.allocate(24, 8);
    }
    SmallBlockPool next;
    EXPECT_EQ(next.allocate(24, 8), first);
}

}  // namespace
}  // namespace halvrost
