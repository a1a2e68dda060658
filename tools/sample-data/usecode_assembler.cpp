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

struct OperandRow {
    std::string_view kinds;
    std::initializer_list<std::uint8_t> opcodes;
};

// Operand layout of every valid opcode; 0x5C carries a u16 and 9 bytes of debug information.
const std::array<std::optional<std::string_view>, 256>& operand_table() {
    static const auto table = [] {
        std::array<std::optional<std::string_view>, 256> t{};
        const OperandRow rows[] = {
            {"", {0x08, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23,
                  0x24, 0x25, 0x26, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33,
                  0x34, 0x35, 0x36, 0x37, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x50, 0x53, 0x59, 0x5D, 0x5E, 0x5F,
                  0x60, 0x61, 0x6B, 0x6D, 0x73, 0x77, 0x78}},
            {"b", {0x00, 0x01, 0x02, 0x0A, 0x3E, 0x3F, 0x40, 0x41, 0x43, 0x4B, 0x62, 0x63, 0x64, 0x65, 0x66,
                   0x67, 0x69, 0x6E, 0x6F}},
            {"B", {0x19, 0x1A, 0x1B, 0x4C, 0x4D, 0x5A, 0x74}},
            {"bB", {0x03, 0x42, 0x45, 0x6C}},
            {"BB", {0x0E, 0x38, 0x44}},
            {"bBB", {0x09, 0x70}},
            {"W", {0x0B, 0x54, 0x5B, 0x79}},
            {"D", {0x0C}},
            {"BW", {0x0F}},
            {"WW", {0x11}},
            {"WB", {0x4E, 0x4F}},
            {"w", {0x51, 0x52}},
            {"bBw", {0x75, 0x76}},
            {"BBWW", {0x57}},
            {"WBBBBBBBBB", {0x5C}},
        };
        for (const OperandRow& row : rows)
            for (const std::uint8_t op : row.opcodes) t[op] = row.kinds;
        return t;
    }();
    return table;
}

void check_range(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low || value > high)
        throw std::invalid_argument("operand " + std::to_string(value) + " out of range");
}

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
    const auto kinds = usecode_operands(opcode);
    if (!kinds) throw std::invalid_argument("opcode " + std::to_string(opcode) + " takes no fixed operands");
    return *kinds;
}

}  // namespace

std::optional<std::string_view> usecode_operands(std::uint8_t opcode) { return operand_table()[opcode]; }

UsecodeAssembler::UsecodeAssembler() { code_.push_back(invalid_sentinel); }

void UsecodeAssembler::append_operands(std::string_view kinds, std::initializer_list<std::int64_t> operands) {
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
        code_.resize(start);
        throw;
    }
    return *this;
}

UsecodeAssembler& UsecodeAssembler::emit_jump(std::uint8_t opcode, std::string_view target,
                                              std::initializer_list<std::int64_t> leading) {
    const std::string_view kinds = kinds_of(opcode);
    if (kinds.empty() || kinds.back() != 'w') throw std::invalid_argument("opcode has no jump operand");
    const std::size_t start = code_.size();
    code_.push_back(opcode);
    try {
        append_operands(kinds.substr(0, kinds.size() - 1), leading);
    } catch (...) {
        code_.resize(start);
        throw;
    }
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
    if (!labels_.emplace(std::string(name), offset()).second)
        throw std::invalid_argument("label " + std::string(name) + " defined twice");
    return *this;
}

UsecodeAssembler& UsecodeAssembler::function(std::uint32_t number) {
    functions_[number] = offset();
    return *this;
}

std::uint32_t UsecodeAssembler::label_offset(std::string_view name) const {
    const auto it = labels_.find(name);
    if (it == labels_.end()) throw std::invalid_argument("unknown label " + std::string(name));
    return it->second;
}

Bytes UsecodeAssembler::code() const {
    Bytes code = code_;
    // Jumps wrap within 16 bits.
    for (const Fixup& fixup : fixups_)
        put_u16(code, fixup.at, static_cast<std::uint16_t>(label_offset(fixup.target) - fixup.end));
    return code;
}

Bytes UsecodeAssembler::build_class(std::uint32_t min_entries) const {
    std::uint32_t entries = min_entries;
    if (!functions_.empty()) entries = std::max(entries, functions_.rbegin()->first + 1);
    Bytes bytes(header_size, 0);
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
    Bytes table(4, 0);
    for (const UsecodeClassEntry& entry : classes) {
        const std::size_t start = table.size();
        table.resize(start + name_width, 0);
        std::copy_n(entry.name.begin(), std::min(entry.name.size(), name_width), table.begin() + start);
    }
    return table;
}

Bytes usecode_archive(const std::vector<UsecodeClassEntry>& classes) {
    FlexWriter writer(classes.size() + 2);
    writer.set_entry(1, usecode_name_table(classes));
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i].bytes) writer.set_entry(i + 2, *classes[i].bytes);
    return writer.image();
}

}  // namespace halvrost::sample
