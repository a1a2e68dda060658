/*
 * Checks prefault_pages on a fresh anonymous mapping and on memory already filled. Only the pages
 * lying wholly inside the range are required to become resident. Bytes already written must come
 * through unchanged, also for a zero length.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/page_prefault.h"

namespace halvrost {
namespace {

TEST(PagePrefault, FreshPagesBecomePresentAndFilledOnesKeepTheirBytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t pages = 64;
    void* mapped = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* fresh = static_cast<std::uint8_t*>(mapped);
    std::vector<unsigned char> resident(pages);

    // From inside the first page to inside the last: only the whole pages between come now.
    prefault_pages(fresh + 1, pages * page - 2);
    ASSERT_EQ(mincore(fresh, pages * page, resident.data()), 0);
    // Called after mincore has filled resident, so this population of the first page cannot change
    // the counts; a kernel that refuses it skips the test.
    if (madvise(fresh, page, MADV_POPULATE_WRITE) != 0) GTEST_SKIP() << "this kernel cannot populate pages";
    EXPECT_EQ(std::count(resident.begin() + 1, resident.end() - 1, 0), 0);
    EXPECT_EQ(fresh[page], 0);

    // Three pages plus 17 bytes, so the range ends part-way through a page.
    std::vector<std::uint8_t> filled(3 * page + 17);
    std::iota(filled.begin(), filled.end(), std::uint8_t{1});
    const std::vector<std::uint8_t> before = filled;
    prefault_pages(filled.data(), filled.size());
    prefault_pages(filled.data(), 0);
    EXPECT_EQ(filled, before);
    munmap(mapped, pages * page);
}

}  // namespace
}  // namespace halvrost
