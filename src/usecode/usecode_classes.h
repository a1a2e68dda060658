#pragma once
// The compiled script classes of USECODE/EUSECODE.FLX: raw class bytes and names, and the three
// questions the machine asks of them (where the code starts, where a function starts, the name).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "gamedata/bytes.h"
#include "gamedata/flex_archive.h"

namespace halvrost {

class UsecodeClasses {
public:
    UsecodeClasses() = default;
    // Entry 1 is the name table and entry i + 2 holds class i; entry 0 is not read. The archive is
    // kept as it is and its entries read in place.
    explicit UsecodeClasses(FlexArchive archive) : archive_(std::move(archive)) {}

    std::size_t count() const { return archive_ && archive_->count() >= 2 ? archive_->count() - 2 : 0; }
    // The class number is in the table and the class has bytes.
    bool has_class(std::uint32_t cls) const { return !class_bytes(cls).empty(); }
    // The class's raw bytes; empty for a number past the table.
    ByteSpan class_bytes(std::uint32_t cls) const;

    // (u32 at 8) - 1, or the class length when that u32 is 0. Throws std::out_of_range
    // "read past end of data" for classes under 12 bytes (empty and unknown ones included).
    std::uint32_t code_start(std::uint32_t cls) const;
    // The bytes from code_start to the end; empty for unknown or empty classes. Throws like
    // code_start for a non-empty class under 12 bytes.
    ByteSpan code(std::uint32_t cls) const;
    // Number of function-table entries, that is of events the class can answer. 0 for unknown or
    // empty classes; throws like code_start for a non-empty class under 12 bytes.
    std::uint32_t event_count(std::uint32_t cls) const;
    // Code offset of function f relative to the code slice; 0 means "no such function".
    std::uint32_t function_offset(std::uint32_t cls, std::uint32_t function) const;
    // The stored name, or "class_%04X" when the number is out of range or the name is empty.
    std::string class_name(std::uint32_t cls) const;

private:
    std::optional<FlexArchive> archive_;  // none in a table without classes
};

}  // namespace halvrost
