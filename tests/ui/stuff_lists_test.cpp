// Reading the shop's price lists from STUFF.DAT, whole, short and missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "sample-data/stuff_data.h"
#include "ui/stuff_lists.h"

namespace halvrost {
namespace {

namespace list = sample::stuff_list;

// A count above 20 is clamped to 20 and the unread entries default to {0, 0}. Lists past the end,
// negative ones and 0x80000001 all read empty, as does a missing file. In the truncated copy,
// fields past its end read as 0.
TEST(StuffLists, ListsReadAsTheirCountSays) {
    const Bytes file = sample::stuff_file();
    const Bytes truncated = sample::truncated_stuff_file();
    struct Case {
        const char* name;
        const Bytes* file;
        std::int64_t list;
        std::vector<ShopEntry> entries;
    };
    // Twenty default entries with only the first two set, matching the clamped read of list::late
    // in the full file.
    const std::vector<ShopEntry> twenty_from_late = [] {
        std::vector<ShopEntry> e(20);
        e[0] = {904, 400};
        e[1] = {830, 30};
        return e;
    }();
    const Case cases[] = {
        {"list 1", &file, list::clips, {{832, 30}, {833, 40}, {849, 50}, {829, 20}}},
        {"empty entries", &file, list::all_empty, {{0, 10}, {0, 20}, {0, 30}}},
        {"count 0", &file, list::no_entries, {}},
        {"a count above 20 reads 20", &file, list::late, twenty_from_late},
        {"past the end", &file, list::count, {}},
        {"negative", &file, -1, {}},
        {"huge", &file, std::numeric_limits<std::int64_t>::max(), {}},
        {"an offset that wraps in 32 bits to list 1", &file, std::int64_t{0x80000001}, {}},
        {"the truncated copy: fields past the end read 0", &truncated, list::late,
         {{904, 400}, {830, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
          {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"a missing file", nullptr, list::clips, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null file pointer becomes an empty ByteSpan, which reads as no list.
        const ByteSpan bytes = c.file ? ByteSpan(*c.file) : ByteSpan();
        EXPECT_EQ(read_stuff_list(bytes, c.list), c.entries);
    }
}

// Cutting the file at 322 * list::clips + 1 keeps one byte of that list's count, so the list reads
// empty. list::cheat still reads its 2 entries, so it starts before the cut.
TEST(StuffLists, ACountCutInHalfReadsAsNoList) {
    Bytes file = sample::stuff_file();
    file.resize(322 * list::clips + 1);
    EXPECT_TRUE(read_stuff_list(file, list::clips).empty());
    EXPECT_EQ(read_stuff_list(file, list::cheat).size(), 2u);
}

}  // namespace
}  // namespace halvrost
