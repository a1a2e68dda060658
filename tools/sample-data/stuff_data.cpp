/*
 * Writes the synthetic STUFF.DAT. sample_stuff_lists holds seven price lists in stuff_list order,
 * and stuff_file writes each one as a u16 count followed by 20 fixed 16-byte entries.
 * truncated_stuff_file cuts that image short.
 */
#include "sample-data/stuff_data.h"

namespace halvrost::sample {

namespace {

constexpr std::size_t list_size = 322;
constexpr std::size_t entries_per_list = 20;
constexpr std::size_t entry_size = 16;
constexpr std::uint8_t unread_fill = 0xEE;  // the bytes the shop does not read

}  // namespace

const std::vector<StuffList>& sample_stuff_lists() {
    static const std::vector<StuffList> lists = {
        {2, {{815, 10}, {829, 1}}},
        {4, {{832, 30}, {833, 40}, {849, 50}, {829, 20}}},
        {3, {{0, 10}, {0, 20}, {0, 30}}},
        {9, {{815, 100}, {0, 0}, {829, 20}, {835, 25}, {1376, 15}, {849, 50}, {1261, 5}, {273, 60}, {816, 150}}},
        {0, {{849, 50}}},
        {3, {{0, 0}, {0, 0}, {849, 100}}},
        {25, {{904, 400}, {830, 30}}},
    };
    return lists;
}

Bytes stuff_file() {
    Bytes out;
    for (const StuffList& list : sample_stuff_lists()) {
        append_u16(out, list.count);
        for (std::size_t i = 0; i < entries_per_list; ++i) {
            // Entries past those given are written as shape 0, cost 0, so list 4, with count 0,
            // still writes its one medical kit.
            const StuffEntry entry = i < list.entries.size() ? list.entries[i] : StuffEntry{};
            // Per entry: 8 fill bytes, shape at byte 8, cost at byte 10, then 4 fill bytes.
            out.insert(out.end(), 8, unread_fill);
            append_u16(out, entry.shape);
            append_u16(out, entry.cost);
            out.insert(out.end(), entry_size - 12, unread_fill);
        }
    }
    // Ties the constants together: 2 + 20 × 16 = 322.
    static_assert(2 + entries_per_list * entry_size == list_size);
    return out;
}

Bytes truncated_stuff_file() {
    Bytes out = stuff_file();
    // 322 × 6 + 2 + 16 + 10 = 1960 bytes, ending just after list 6's second shape word.
    out.resize(stuff_list::truncated_size);
    return out;
}

}  // namespace halvrost::sample
