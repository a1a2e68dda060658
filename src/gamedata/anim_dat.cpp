#include "gamedata/anim_dat.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "gamedata/file_io.h"

namespace halvrost {

namespace {

constexpr std::uint64_t header_size = 4;
constexpr std::uint64_t record_size = 8;

// Sign-extends the low `bits` bits of value.
int sign_extend(unsigned value, unsigned bits) {
    const unsigned mask = (1u << bits) - 1;
    const unsigned top = 1u << (bits - 1);
    value &= mask;
    return static_cast<int>(value ^ top) - static_cast<int>(top);
}

// Decodes one action block and counts its bytes into `decoded`. The blocks of a well-formed file
// never share bytes, so their total cannot pass the file's size; a crafted table that points
// thousands of slots into one overlapping run would otherwise decode far more than it holds.
std::shared_ptr<const AnimAction> decode_action(ByteSpan bytes, std::uint64_t offset, std::uint64_t& decoded) {
    auto action = std::make_shared<AnimAction>();
    action->frames_per_direction = read_u8(bytes, offset);
    action->flags1 = read_u8(bytes, offset + 1);
    action->flags2 = read_u8(bytes, offset + 2);
    action->flags3 = read_u8(bytes, offset + 3);
    const std::uint64_t count = std::uint64_t{action->directions()} * action->frames_per_direction;
    const ByteSpan records = read_span(bytes, offset + header_size, count * record_size);

    decoded += header_size + count * record_size;
    if (decoded > bytes.size()) throw std::runtime_error("ANIM.DAT: action blocks overlap");

    action->frames.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        action->frames.push_back(AnimFrame::decode(records.subspan(i * record_size, record_size)));
    return action;
}

}  // namespace

AnimFrame AnimFrame::decode(ByteSpan record) {
    AnimFrame f;
    std::copy_n(read_span(record, 0, record_size).begin(), record_size, f.raw.begin());
    const std::uint16_t word0 = read_u16(record, 0);
    const std::uint16_t word4 = read_u16(record, 4);
    const std::uint16_t word5 = read_u16(record, 5);
    f.frame = word0 & 0x0FFF;
    f.flag_a = word0 & 0x1000;
    f.flag_b = word0 & 0x4000;
    f.mirrored = word0 & 0x8000;
    f.z = static_cast<std::int8_t>(f.raw[2]);
    f.byte3 = f.raw[3];
    f.distance = static_cast<std::int16_t>(sign_extend(word4, 9));
    f.sweep = word4 & 0x0200;
    f.muzzle_x = static_cast<std::int8_t>(sign_extend(word5 >> 6, 5));
    f.muzzle_y = static_cast<std::int8_t>(sign_extend(f.raw[6] >> 3, 5));
    f.muzzle_z = f.raw[7] & 0x0F;
    return f;
}

const AnimFrame* AnimAction::frame(std::uint32_t direction, std::uint32_t k) const {
    if (directions() == 8) direction = (direction & 0xFF) >> 1;
    if (direction >= directions() || k >= frames_per_direction) return nullptr;
    const std::uint64_t index = std::uint64_t{direction} * frames_per_direction + k;
    // An action built by hand may hold fewer frames than its header promises.
    return index < frames.size() ? &frames[index] : nullptr;
}

AnimDat::AnimDat() : shapes_(shape_count) {}


AnimDat AnimDat::parse(ByteSpan bytes) {
    AnimDat table;
    std::unordered_map<std::uint32_t, std::shared_ptr<const AnimAction>> by_offset;
    std::uint64_t decoded = 0;
    for (std::uint32_t shape = 0; shape < shape_count; ++shape) {
        const std::uint32_t table_offset = read_u32(bytes, 4 * std::uint64_t{shape});
        if (table_offset == 0) continue;
        ActionSlots& slots = table.shapes_[shape];
        slots.resize(action_count);
        for (std::uint32_t j = 0; j < action_count; ++j) {
            const std::uint32_t offset = read_u32(bytes, table_offset + 4 * std::uint64_t{j});
            if (offset == 0) continue;
            auto [slot, fresh] = by_offset.try_emplace(offset);
            if (fresh) slot->second = decode_action(bytes, offset, decoded);
            slots[j] = slot->second;
        }
    }
    return table;
}

const AnimAction* AnimDat::action(std::uint16_t shape, std::uint16_t action) const {
    if (shape >= shape_count || action >= action_count) return nullptr;
    const ActionSlots& slots = shapes_[shape];
    return slots.empty() ? nullptr : slots[action].get();
}

void AnimDat::set_action(std::uint32_t shape, std::uint32_t action, std::optional<AnimAction> value) {
    if (shape >= shape_count || action >= action_count) return;
    ActionSlots& slots = shapes_[shape];
    if (slots.empty()) {
        if (!value) return;
        slots.resize(action_count);
    }
    // A fresh copy: the replaced slot may share its action with other slots.
    slots[action] = value ? std::make_shared<const AnimAction>(std::move(*value)) : nullptr;
}

}  // namespace halvrost
