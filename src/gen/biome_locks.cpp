// The parts of each lock of a biome level: the door or energy wall at the guarded end of its
// passage, and the card, switch, panel or keypad with its code that opens it, placed in the key
// room along its y0 wall clear of the doorways and of each other.
#include <algorithm>
#include <array>

#include "gen/biome_builder.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::uint16_t row_door = 70, column_door = 169;
constexpr std::uint16_t row_energy_wall = 809, column_energy_wall = 810;
constexpr std::uint16_t switch_shape = 675, panel_shape = 161, key_card = 273;
constexpr std::uint16_t row_reader = 797, column_reader = 798;
constexpr std::uint16_t row_keypad = 1099, column_keypad = 1100;
constexpr std::uint16_t keypad_egg = 593, keypad_stand = 476, keypad_code = 258;
constexpr std::uint8_t device_map_bits = 0x07;
constexpr std::uint16_t switch_quality = 256, device_quality = 768;  // added to the lock's number
constexpr std::array<std::uint8_t, 3> code_bytes = {10, 18, 19};
constexpr std::int32_t wall_item_width = 32, stand_width = 112;
constexpr std::int32_t spot_step = 16, spot_clearance = 16;
constexpr std::int32_t card_spacing = 48;

}  // namespace

// Along the room's y0 side from x0 + 31 + width in steps of 16, the first span that keeps clear of
// every span in use (recorded as used); when none fits before the far wall, the first spot,
// unrecorded.
std::int32_t BiomeBuilder::free_spot(std::int32_t room_index, std::int32_t width) {
    const Room& r = room(room_index);
    auto& used = state(room_index).used;
    const std::int32_t first = r.x0 + 31 + width;
    for (std::int32_t x = first;; x += spot_step) {
        const WallGap span{x - width + 1, x + 1};
        const bool clear = std::none_of(used.begin(), used.end(), [&](const WallGap& u) {
            return span.first < u.second + spot_clearance && u.first < span.second + spot_clearance;
        });
        if (clear) {
            used.push_back(span);
            return x;
        }
        if (x + spot_step + 32 >= r.x1) return first;
    }
}

void BiomeBuilder::place_locks() {
    for (RoomState& s : rooms_) s.used = s.openings[0];
    for (const LockedDoor& locked : locked_doors_) place_lock(locked);
}

void BiomeBuilder::place_lock(const LockedDoor& locked) {
    Lock& lock = level_.locks[static_cast<std::size_t>(locked.lock)];
    const Room& key_room = room(lock.key_room);
    const std::uint16_t door = locked.along_x ? row_door : column_door;
    lock.door = locked.door;
    // A device names the door it opens by its packed shape.
    const auto add_device = [&](std::uint16_t shape, const Point3& at, std::uint16_t target, std::uint16_t quality) {
        add_linked(shape, at, target, device_map_bits, quality);
    };
    const auto wall_spot = [&] {
        return Point3{free_spot(lock.key_room, wall_item_width), key_room.y0 + 31, key_room.z + 48};
    };

    // The door or energy wall at the guarded end, and the card reader or keypad beside it.
    const auto close = [&](std::uint8_t number, std::uint16_t shape) {
        lock.number = number;
        lock.door_shape = shape;
        add_item(shape, 0, lock.door).quality = number;
    };
    const auto mount = [&](std::uint16_t row_shape, std::uint16_t column_shape) {
        lock.device_shape = locked.along_x ? row_shape : column_shape;
        lock.device = locked.reader;
        add_device(lock.device_shape, lock.device, door, lock.number + device_quality);
    };

    switch (lock.kind) {
        case lock_kind::switch_wall:
            close(take_number(), locked.along_x ? row_energy_wall : column_energy_wall);
            lock.key_shape = switch_shape;
            lock.key = wall_spot();
            add_device(switch_shape, lock.key, lock.door_shape, lock.number + switch_quality);
            break;
        case lock_kind::panel_door:
            close(take_number(), door);
            lock.key_shape = panel_shape;
            lock.key = wall_spot();
            add_device(panel_shape, lock.key, door, lock.number + device_quality);
            break;
        case lock_kind::keypad_door: {
            close(take_number(), door);
            mount(row_keypad, column_keypad);
            lock.keypad_egg = {locked.reader[0], locked.reader[1], lock.door[2]};
            add_item(keypad_egg, 0, lock.keypad_egg).quality = lock.number;
            lock.keypad_stand = {free_spot(lock.key_room, stand_width), key_room.y0 + 111, key_room.z};
            add_item(keypad_stand, 0, lock.keypad_stand);
            lock.key_shape = keypad_code;
            lock.key = {lock.keypad_stand[0] - 32, lock.keypad_stand[1] - 48, lock.keypad_stand[2] + 40};
            const auto pick = static_cast<std::uint32_t>(random_next(random_)) % code_bytes.size();
            lock.code = code_bytes[pick];
            add_item(keypad_code, 0, lock.key).quality = static_cast<std::uint16_t>(lock.code * 256 + lock.number);
            break;
        }
        default: {
            close(take_card(), door);
            mount(row_reader, column_reader);
            lock.key_shape = key_card;
            std::int32_t& cards = state(lock.key_room).cards;
            lock.key = {key_room.x0 + (key_room.x1 - key_room.x0) * 3 / 4 - card_spacing * cards,
                        key_room.y0 + (key_room.y1 - key_room.y0) * 3 / 4, key_room.z};
            ++cards;
            add_item(key_card, 0, lock.key).quality = lock.number;
            break;
        }
    }
}

}  // namespace halvrost::editor::gen
