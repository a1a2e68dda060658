/*
 * Assembles usecode for the test data. UsecodeAssembler appends opcodes whose operands are checked
 * against the kind letters from opcode_operands. It binds labels and function numbers to byte
 * offsets and patches jump operands only in code(), so a label may be defined after the jumps that
 * name it. build_class wraps the code in a 20-byte header and a table of 6 bytes per function.
 * usecode_archive puts the classes in a flex archive after a name table in entry 1. The
 * constructor writes a sentinel byte first, so emitted code starts at byte 1.
 */
#include "sample-data/usecode_assembler.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "gamedata/flex_archive.h"

namespace halvrost::sample {

namespace {

constexpr std::uint8_t invalid_sentinel = 0x04;
constexpr std::uint32_t header_size = 20;
constexpr std::uint32_t function_entry_size = 6;
constexpr std::size_t name_width = 13;

// Both bounds are inclusive.
void check_range(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low || value > high)
        throw std::invalid_argument("operand " + std::to_string(value) + " out of range");
}

// Kinds: 'b' signed byte, 'B' unsigned byte, 'w' signed word, 'W' unsigned word, any other letter
// a u32. Signed values are stored in two's complement, so 'b' with -1 writes 0xFF.
void append_operand(Bytes& out, char kind, std::int64_t value) {
    switch (kind) {
    case 'b': check_range(value, -128, 127); return append_u8(out, static_cast<std::uint8_t>(value));
    case 'B': check_range(value, 0, 0xFF); return append_u8(out, static_cast<std::uint8_t>(value));
    case 'w': check_range(value, -32768, 32767); return append_u16(out, static_cast<std::uint16_t>(value));
    case 'W': check_range(value, 0, 0xFFFF); return append_u16(out, static_cast<std::uint16_t>(value));
    default: check_range(value, 0, 0xFFFFFFFF); return append_u32(out, static_cast<std::uint32_t>(value));
    }
}

std::string_view kinds_of(std::uint8_t opcode) {
    const auto kinds = opcode_operands(opcode);
    // Throws for opcodes whose operands opcode_operands does not list as a fixed string of kinds.
    if (!kinds) throw std::invalid_argument("opcode " + std::to_string(opcode) + " takes no fixed operands");
    return *kinds;
}

}  // namespace


UsecodeAssembler::UsecodeAssembler() { code_.push_back(invalid_sentinel); }

void UsecodeAssembler::append_operands(std::string_view kinds, std::initializer_list<std::int64_t> operands) {
    // The operand count must match the kinds exactly; no defaults are supplied.
    if (operands.size() != kinds.size())
        throw std::invalid_argument("expected " + std::to_string(kinds.size()) + " operands");
    auto value = operands.begin();
    for (const char kind : kinds) append_operand(code_, kind, *value++);
}

UsecodeAssembler& UsecodeAssembler::emit(std::uint8_t opcode, std::initializer_list<std::int64_t> operands) {
    const std::string_view kinds = kinds_of(opcode);
    const std::size_t start = code_.size();
    code_.push_back(opcode);
    try {
        append_operands(kinds, operands);
    } catch (...) {
        // Removes the opcode and any operands already written, leaving code_ as it was before the
        // call.
        code_.resize(start);
        throw;
    }
    return *this;
}

UsecodeAssembler& UsecodeAssembler::emit_jump(std::uint8_t opcode, std::string_view target,
                                              std::initializer_list<std::int64_t> leading) {
    const std::string_view kinds = kinds_of(opcode);
    // The jump target must be the last operand and a signed word; the leading operands cover every
    // kind before it.
    if (kinds.empty() || kinds.back() != 'w') throw std::invalid_argument("opcode has no jump operand");
    const std::size_t start = code_.size();
    code_.push_back(opcode);
    try {
        append_operands(kinds.substr(0, kinds.size() - 1), leading);
    } catch (...) {
        code_.resize(start);
        throw;
    }
    // Records where the operand sits and the offset just past it; code() stores the label offset
    // minus that end. Example: operand at 10, end 12, label at 5 gives -7, stored as 0xFFF9.
    fixups_.push_back({code_.size(), code_.size() + 2, std::string(target)});
    append_u16(code_, 0);
    return *this;
}

UsecodeAssembler& UsecodeAssembler::push_string(std::string_view text) {
    if (text.size() > 0xFFFF) throw std::invalid_argument("string longer than 65,535 bytes");
    code_.push_back(uc::push_string);
    append_u16(code_, static_cast<std::uint16_t>(text.size()));
    code_.insert(code_.end(), text.begin(), text.end());
    code_.push_back(0);
    return *this;
}

UsecodeAssembler& UsecodeAssembler::raw(std::initializer_list<std::uint8_t> bytes) {
    code_.insert(code_.end(), bytes.begin(), bytes.end());
    return *this;
}

UsecodeAssembler& UsecodeAssembler::label(std::string_view name) {
    // Each label is bound to the current offset and may be defined only once.
    if (!labels_.emplace(std::string(name), offset()).second)
        throw std::invalid_argument("label " + std::string(name) + " defined twice");
    return *this;
}

UsecodeAssembler& UsecodeAssembler::function(std::uint32_t number) {
    // Unlike a label, a function number defined again silently moves to the new offset.
    functions_[number] = offset();
    return *this;
}

std::uint32_t UsecodeAssembler::label_offset(std::string_view name) const {
    const auto it = labels_.find(name);
    if (it == labels_.end()) throw std::invalid_argument("unknown label " + std::string(name));
    return it->second;
}

Bytes UsecodeAssembler::code() const {
    // Patches a copy so that code_ keeps its zero placeholders and repeated calls agree; an
    // undefined label throws here, not at emit_jump.
    Bytes code = code_;
    // Jumps wrap within 16 bits.
    for (const Fixup& fixup : fixups_)
        put_u16(code, fixup.at, static_cast<std::uint16_t>(label_offset(fixup.target) - fixup.end));
    return code;
}

Bytes UsecodeAssembler::build_class(std::uint32_t min_entries) const {
    std::uint32_t entries = min_entries;
    // The table covers function numbers from 0 to the highest defined, or min_entries if that is
    // larger.
    if (!functions_.empty()) entries = std::max(entries, functions_.rbegin()->first + 1);
    Bytes bytes(header_size, 0);
    // Header bytes 8-11 hold header + table + 1: three entries give 20 + 18 + 1 = 39. Functions
    // with no definition get offset 0.
    put_u32(bytes, 8, header_size + function_entry_size * entries + 1);
    for (std::uint32_t f = 0; f < entries; ++f) {
        append_u16(bytes, 0);
        const auto it = functions_.find(f);
        append_u32(bytes, it == functions_.end() ? 0 : it->second);
    }
    append_bytes(bytes, code());
    return bytes;
}

Bytes usecode_name_table(const std::vector<UsecodeClassEntry>& classes) {
    // 4 leading zero bytes, then one 13-byte field per class. Names are cut at 13 bytes or
    // zero-padded, so a 13-byte name has no terminator.
    Bytes table(4, 0);
    for (const UsecodeClassEntry& entry : classes) {
        const std::size_t start = table.size();
        table.resize(start + name_width, 0);
        std::copy_n(entry.name.begin(), std::min(entry.name.size(), name_width), table.begin() + start);
    }
    return table;
}

Bytes usecode_archive(const std::vector<UsecodeClassEntry>& classes) {
    // Entry 0 stays empty, the name table is entry 1 and class i is entry i + 2; a class without
    // bytes still gets its name but leaves its entry empty.
    FlexWriter writer(classes.size() + 2);
    writer.set_entry(1, usecode_name_table(classes));
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].bytes) writer.set_entry(i + 2, *classes[i].bytes);
    return writer.image();
}

}  // namespace halvrost::sample
