#pragma once
// The script heap: strings and lists that scripts hold by 16-bit ids. Nothing is reference
// counted; the instructions that consume an object free it, and a script's owned objects are freed
// when the script ends.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gamedata/bytes.h"

namespace halvrost {

struct UCList {
    std::uint64_t element_size = 0;  // bytes per element
    Bytes bytes;

    std::uint64_t count() const { return element_size == 0 ? 0 : bytes.size() / element_size; }
    // i < count(), without a division: loops ask this once per element.
    bool has_element(std::uint64_t i) const {
        return element_size != 0 && element_size <= bytes.size() && i < bytes.size() &&
               i * element_size <= bytes.size() - element_size;
    }
    // Element i, which must be below count().
    ByteSpan element(std::uint64_t i) const { return ByteSpan(bytes).subspan(i * element_size, element_size); }
    // The u16 string id at the start of element i (lists of strings).
    std::uint16_t string_id(std::uint64_t i) const;
};

inline std::uint16_t UCList::string_id(std::uint64_t i) const {
    const ByteSpan e = element(i);
    return static_cast<std::uint16_t>(e.size() >= 2 ? e[0] | (e[1] << 8) : (e.empty() ? 0 : e[0]));
}

class UCHeap {
public:
    // Scripts can double a string or grow a list in a loop: past this many bytes of strings and
    // lists together, creating or growing fails with "usecode heap exhausted".
    static constexpr std::uint64_t byte_limit = 16u << 20;

    // Take ids from their own counter: rising, wrapping from 65,535 to 1, skipping ids in use.
    // Throw std::runtime_error("usecode heap exhausted") when every id is taken or the bytes would
    // pass byte_limit.
    std::uint16_t new_string(std::string text);
    std::uint16_t new_list(UCList list);

    const std::string* find_string(std::uint16_t id) const;
    const UCList* find_list(std::uint16_t id) const;
    // Elements may be rewritten in place; changing the size goes through resize_list.
    UCList* find_list(std::uint16_t id);
    // Grows or shrinks the list's bytes (new bytes are 0), within the byte limit.
    void resize_list(UCList& list, std::uint64_t size);

    // Copies; 0 when the source is absent. A copied string list holds copies of its strings (0 for
    // strings that are absent).
    std::uint16_t dup_string(std::uint16_t id);
    std::uint16_t dup_list(std::uint16_t id);
    std::uint16_t dup_string_list(std::uint16_t id);

    // Absent ids do nothing.
    void free_string(std::uint16_t id);
    void free_list(std::uint16_t id);
    // Frees the strings the list names, then the list.
    void free_string_list(std::uint16_t id);

    // Whether an element starts with the bytes (never for element size 0).
    static bool list_contains(const UCList& list, ByteSpan bytes);
    // Whether an element names an existing string equal to the text.
    bool list_contains_string(const UCList& list, std::string_view text) const;
    // Removes every element that starts with the bytes, keeping the order of the rest.
    void remove_element(UCList& list, ByteSpan bytes);

    std::size_t string_count() const { return strings_.size(); }
    std::size_t list_count() const { return lists_.size(); }
    std::uint64_t bytes_used() const { return bytes_used_; }

    std::uint16_t next_string_id = 1;
    std::uint16_t next_list_id = 1;

private:
    template <typename Map>
    static std::uint16_t allocate_id(const Map& map, std::uint16_t& counter);
    void claim_bytes(std::uint64_t n);
    void release_bytes(std::uint64_t n);

    std::unordered_map<std::uint16_t, std::string> strings_;
    std::unordered_map<std::uint16_t, UCList> lists_;
    std::uint64_t bytes_used_ = 0;
};

}  // namespace halvrost
