/*
 * Reads compiled script classes from a flex archive, where class i is entry i + 2 and entry 1
 * holds the names. In each class's bytes, the u32 at byte 8 holds the code start plus one, or 0
 * when the code starts at the end. A table of 6-byte function entries starts at byte 20, with each
 * entry's u32 offset two bytes in. code, event_count and function_offset all reach the bytes
 * through class_bytes, which gives empty bytes past the table. The bytes are then checked through
 * has_class.
 */
#include "usecode/usecode_classes.h"

#include <algorithm>
#include <cstdio>

#include "gamedata/usecode_names.h"

namespace halvrost {

namespace {

constexpr std::uint64_t code_start_field = 8;
constexpr std::int64_t function_table_start = 20;
constexpr std::int64_t function_entry_size = 6;
constexpr std::uint64_t function_offset_field = 22;

}  // namespace

ByteSpan UsecodeClasses::class_bytes(std::uint32_t cls) const {
    // count() is the number of archive entries minus 2, so this guard keeps entry cls + 2 inside
    // the archive.
    if (cls >= count()) return {};
    return archive_->entry(std::uint64_t{cls} + 2);
}

std::uint32_t UsecodeClasses::code_start(std::uint32_t cls) const {
    const ByteSpan bytes = class_bytes(cls);
    const std::uint32_t field = read_u32(bytes, code_start_field);
    // A stored value of 0x40 gives a start of 63; a value of 0 gives the length, so code() becomes
    // empty.
    return field == 0 ? static_cast<std::uint32_t>(bytes.size()) : field - 1;
}

ByteSpan UsecodeClasses::code(std::uint32_t cls) const {
    if (!has_class(cls)) return {};
    const ByteSpan bytes = class_bytes(cls);
    const std::uint32_t start = code_start(cls);
    // A start past the end gives an empty tail instead of an out-of-range subspan.
    if (start >= bytes.size()) return bytes.subspan(bytes.size());
    return bytes.subspan(start);
}

std::uint32_t UsecodeClasses::event_count(std::uint32_t cls) const {
    if (!has_class(cls)) return 0;
    const ByteSpan bytes = class_bytes(cls);
    const std::int64_t length = static_cast<std::int64_t>(bytes.size());
    const std::uint32_t field = read_u32(bytes, code_start_field);
    // Signed: a code start below the table gives a negative span and so no entries.
    const std::int64_t table_end = field == 0 ? length : std::min<std::int64_t>(length, field);
    if (table_end < function_table_start + 1) return 0;
    return static_cast<std::uint32_t>((table_end - function_table_start) / function_entry_size);
}

std::uint32_t UsecodeClasses::function_offset(std::uint32_t cls, std::uint32_t function) const {
    // Checking against event_count keeps the read inside the table; a function outside it gets 0,
    // the same value as "no function".
    if (!has_class(cls) || function >= event_count(cls)) return 0;
    // Entry f starts at 20 + 6f and its offset sits 2 bytes in. Function 3 therefore reads bytes
    // 40 to 43.
    return read_u32(class_bytes(cls), function_offset_field + std::uint64_t{6} * function);
}

std::string UsecodeClasses::class_name(std::uint32_t cls) const {
    if (cls < count())
        if (std::string name = usecode_class_name(archive_->entry(1), cls); !name.empty()) return name;
    char text[16];
    // Class 10 without a stored name becomes "class_000A".
    std::snprintf(text, sizeof text, "class_%04X", static_cast<unsigned>(cls));
    return text;
}

}  // namespace halvrost
