#include "sample-data/shadow_room_data.h"

#include <algorithm>

#include "sample-data/lighting_data.h"
#include "sample-data/new_game_data.h"

namespace halvrost::sample {

namespace {

constexpr int flash_colour = lighting_white;

}  // namespace

void add_shadow_room_shapes(std::vector<ShapeRecord>& records) {
    namespace s = shadow_shape;
    records[s::gun] = {.footprint_x = 2, .footprint_y = 1, .footprint_z = 1};
    records[s::smoke_free] = {.flags = 0x2, .footprint_x = 2, .footprint_y = 2, .footprint_z = 4};
    records[s::steaming_pool] = {.flags = 0x8, .footprint_x = 2, .footprint_y = 2, .footprint_z = 0};
    records[s::wall] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 4, .footprint_z = 4};
    records[s::fence] = {.flags = 0x2, .footprint_x = 1, .footprint_y = 4, .footprint_z = 2};
}

bool has_shadow_room_picture(int shape, int frame) {
    return (shape == shadow_shape::gun && frame == 1) || shape == shadow_shape::fence;
}

Picture shadow_room_picture(int shape, Picture base) {
    Picture p = std::move(base);
    if (shape == shadow_shape::fence) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 1; x < p.width; x += 3) p.at(x, y) = transparent;
        return p;
    }
    // The gun's firing frame 1 and its flash: the top right corner, clear in frame 0. Odd frames
    // are mirrored after painting, so the picture is mirrored here first to come out as frame 0
    // plus the flash.
    for (int y = 0; y < 3; ++y)
        for (int x = p.width - 4; x < p.width; ++x) p.at(x, y) = flash_colour;
    for (int y = 0; y < p.height; ++y)
        std::reverse(p.pixels.begin() + y * p.width, p.pixels.begin() + (y + 1) * p.width);
    return p;
}

std::vector<MapItemRecord> shadow_room_records() {
    namespace s = shadow_shape;
    namespace l = lighting_shape;
    RoomRecords room{.map = shadow_room_map};
    room.put_floor();
    room.put(64, 128, 0, s::wall, 0);
    room.put(160, 96, 0, s::fence, 0);
    room.put(128, 200, 0, l::mutant, 0);
    room.put(96, 64, 0, l::lamp, 0);
    room.put(200, 64, 8, s::gun, 1);         // right next to the smoke-free box: no smoke
    room.put(232, 64, 0, s::smoke_free, 0);
    room.put(200, 200, 8, s::gun, 1);        // in the open: its smoke cycles
    room.put(224, 160, 1, l::acid, 0);
    room.put(96, 224, 1, s::steaming_pool, 0);
    room.records.push_back(start_egg_record(shadow_room_arrival_x, shadow_room_arrival_y, 0, shadow_room_map));
    return room.records;
}

}  // namespace halvrost::sample
