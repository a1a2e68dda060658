/*
 * Keeps script strings and lists in maps keyed by id, with ids from per-kind wrapping counters and
 * one byte count that allocations, resizes and frees move against byte_limit. Creation takes an id
 * first and then claims bytes, so a failed claim still leaves the counter advanced; running out of
 * ids or bytes throws ScriptError. Lookups answer null for unknown ids, frees ignore them, and the
 * dup functions answer 0.
 */
#include "usecode/uc_heap.h"

#include <algorithm>

#include "usecode/uc_error.h"

namespace halvrost {

namespace {

[[noreturn]] void throw_exhausted() { throw ScriptError("usecode heap exhausted"); }

// Prefix test: an element matches when `bytes` is its start, so empty `bytes` matches every
// element.
bool starts_with(ByteSpan element, ByteSpan bytes) {
    return bytes.size() <= element.size() && std::equal(bytes.begin(), bytes.end(), element.begin());
}

}  // namespace

template <typename Map>
std::uint16_t UCHeap::allocate_id(const Map& map, std::uint16_t& counter) {
    for (std::uint32_t collisions = 0;;) {
        const std::uint16_t candidate = counter;
        // After 0xFFFF the counter wraps to 1; example: candidate 0xFFFF is handed out if free,
        // and the next call starts at 1.
        counter = candidate == 0xFFFF ? 1 : static_cast<std::uint16_t>(candidate + 1);
        // A counter set to 0 from outside still never hands out id 0.
        if (candidate != 0 && !map.contains(candidate)) return candidate;
        // Gives up after 65535 failed candidates, as many as there are nonzero ids.
        if (++collisions >= 0xFFFF) throw_exhausted();
    }
}

void UCHeap::claim_bytes(std::uint64_t n) {
    // Compared as a subtraction so that bytes_used_ + n can never overflow.
    if (n > byte_limit - bytes_used_) throw_exhausted();
    bytes_used_ += n;
}

// Clamped at zero, so releasing more than is counted leaves the count at 0.
void UCHeap::release_bytes(std::uint64_t n) { bytes_used_ -= std::min(n, bytes_used_); }

std::uint16_t UCHeap::new_string(std::string text) {
    const std::uint16_t id = allocate_id(strings_, next_string_id);
    // The byte count is the text's length only.
    claim_bytes(text.size());
    strings_.emplace(id, std::move(text));
    return id;
}

std::uint16_t UCHeap::new_list(UCList list) {
    const std::uint16_t id = allocate_id(lists_, next_list_id);
    claim_bytes(list.bytes.size());
    lists_.emplace(id, std::move(list));
    return id;
}

const std::string* UCHeap::find_string(std::uint16_t id) const {
    const auto it = strings_.find(id);
    return it == strings_.end() ? nullptr : &it->second;
}

const UCList* UCHeap::find_list(std::uint16_t id) const {
    const auto it = lists_.find(id);
    return it == lists_.end() ? nullptr : &it->second;
}

UCList* UCHeap::find_list(std::uint16_t id) {
    const auto it = lists_.find(id);
    return it == lists_.end() ? nullptr : &it->second;
}

// Only growth is claimed, and before the resize, so a throw leaves the list as it was.
void UCHeap::resize_list(UCList& list, std::uint64_t size) {
    if (size > list.bytes.size())
        claim_bytes(size - list.bytes.size());
    else
        release_bytes(list.bytes.size() - size);
    list.bytes.resize(size);
}

std::uint16_t UCHeap::dup_string(std::uint16_t id) {
    const std::string* text = find_string(id);
    return text ? new_string(*text) : 0;
}

std::uint16_t UCHeap::dup_list(std::uint16_t id) {
    const UCList* list = find_list(id);
    return list ? new_list(*list) : 0;
}

std::uint16_t UCHeap::dup_string_list(std::uint16_t id) {
    const UCList* source = find_list(id);
    if (!source) return 0;
    UCList copy{2, {}};
    // new_string leaves the lists alone, so `source` stays valid while the strings are copied.
    for (std::uint64_t i = 0; i < source->count(); ++i) append_u16(copy.bytes, dup_string(source->string_id(i)));
    return new_list(std::move(copy));
}

void UCHeap::free_string(std::uint16_t id) {
    const auto it = strings_.find(id);
    if (it == strings_.end()) return;
    release_bytes(it->second.size());
    strings_.erase(it);
}

void UCHeap::free_list(std::uint16_t id) {
    const auto it = lists_.find(id);
    if (it == lists_.end()) return;
    release_bytes(it->second.bytes.size());
    lists_.erase(it);
}

void UCHeap::free_string_list(std::uint16_t id) {
    const UCList* list = find_list(id);
    if (!list) return;
    // Each string is freed before the list itself; ids with no string are skipped by free_string.
    for (std::uint64_t i = 0; i < list->count(); ++i) free_string(list->string_id(i));
    free_list(id);
}

// Uses the prefix test, so a non-empty list contains the empty byte sequence.
bool UCHeap::list_contains(const UCList& list, ByteSpan bytes) {
    for (std::uint64_t i = 0; i < list.count(); ++i)
        if (starts_with(list.element(i), bytes)) return true;
    return false;
}

bool UCHeap::list_contains_string(const UCList& list, std::string_view text) const {
    for (std::uint64_t i = 0; i < list.count(); ++i) {
        const std::string* s = find_string(list.string_id(i));
        if (s && *s == text) return true;
    }
    return false;
}

// Drops every element that starts with `bytes`, not just the first; empty `bytes` removes all
// whole elements.
void UCHeap::remove_element(UCList& list, ByteSpan bytes) {
    const std::uint64_t count = list.count();
    Bytes kept;
    for (std::uint64_t i = 0; i < count; ++i)
        if (!starts_with(list.element(i), bytes)) append_bytes(kept, list.element(i));
    // Bytes past the last whole element are kept as they were.
    append_bytes(kept, ByteSpan(list.bytes).subspan(count * list.element_size));
    // The released amount is exactly the size of the removed elements.
    release_bytes(list.bytes.size() - kept.size());
    list.bytes = std::move(kept);
}

}  // namespace halvrost
