// The corridors between the rooms of a biome level: door numbers and openings, floors and walls,
// and the lift with its shaft, railings, call points and stand points where the rooms' storeys
// differ.
#include <array>

#include "gen/biome_builder.h"
#include "gen/biome_layout.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t corridor_width = 256;
constexpr std::array<std::int32_t, 2> opening = {80, 176};  // across the corridor, from its line
constexpr std::int32_t shaft_size = 128;
constexpr std::int32_t railing_length = 144;
constexpr std::uint16_t lift_platform = 303, lift_top = 1229, lift_light = 1201;
constexpr std::uint16_t row_call = 129, column_call = 128;
constexpr std::uint8_t lift_map_bits = 0x06, lift_light_map_bits = 0x0E;

}  // namespace

// One passage seen along its axis: w is the room at the low end, v the one at the high end.
struct BiomeBuilder::Corridor {
    bool along_x = false;
    std::int32_t w = 0, v = 0;
    std::int32_t line = 0;      // across: [line, line + 256)
    std::int32_t a = 0, b = 0;  // along: from w's far edge to v's near edge

    int orientation() const { return along_x ? 0 : 1; }
    Point3 at(std::int32_t along, std::int32_t across, std::int32_t z) const {
        return along_x ? Point3{along, across, z} : Point3{across, along, z};
    }
    // x0, y0, x1, y1 of a rectangle given along and across.
    std::array<std::int32_t, 4> rect(std::int32_t along0, std::int32_t along1, std::int32_t across0,
                                     std::int32_t across1) const {
        if (along_x) return {along0, across0, along1, across1};
        return {across0, along0, across1, along1};
    }
};

void BiomeBuilder::build_passage(std::int32_t index) {
    Passage& passage = level_.passages[static_cast<std::size_t>(index)];
    const Room& first = room(passage.room_a);
    const Room& second = room(passage.room_b);
    Corridor c;
    c.along_x = first.cell_y == second.cell_y;
    const bool first_low = c.along_x ? first.cell_x < second.cell_x : first.cell_y < second.cell_y;
    c.w = first_low ? passage.room_a : passage.room_b;
    c.v = first_low ? passage.room_b : passage.room_a;
    const Room& w = room(c.w);
    const Room& v = room(c.v);
    c.line = cell_origin(c.along_x ? w.cell_y : w.cell_x) + corridor_width;
    c.a = c.along_x ? w.x1 : w.y1;
    c.b = c.along_x ? v.x0 : v.y0;

    // The end inside the room a lock guards gets no number: the lock's door goes there.
    const std::int32_t guarded = passage.lock >= 0 ? level_.locks[static_cast<std::size_t>(passage.lock)].room : -1;
    const std::uint8_t w_number = c.w == guarded ? 0 : take_number();
    const std::uint8_t v_number = c.v == guarded ? 0 : take_number();
    passage.door_a = first_low ? w_number : v_number;
    passage.door_b = first_low ? v_number : w_number;

    const WallGap gap{c.line + opening[0], c.line + opening[1]};
    state(c.w).openings[c.along_x ? 1 : 2].push_back(gap);
    state(c.v).openings[c.along_x ? 3 : 0].push_back(gap);

    if (passage.lift < 0)
        build_flat_corridor(c);
    else
        build_lift(c, passage.lift);

    const auto add_end = [&](bool is_guarded, std::uint8_t number, const Point3& door, const Point3& reader) {
        if (is_guarded)
            locked_doors_.push_back({passage.lock, c.along_x, door, reader});
        else
            doors_.push_back({c.along_x, door, number});
    };
    add_end(c.w == guarded, w_number, c.at(c.a - 1, c.line + 175, w.z), c.at(c.a + 63, c.line + 31, w.z + 40));
    add_end(c.v == guarded, v_number, c.at(c.b + 15, c.line + 175, v.z), c.at(c.b - 48, c.line + 31, v.z + 40));
}

void BiomeBuilder::build_flat_corridor(const Corridor& c) {
    const std::int32_t z = room(c.w).z;
    const auto floor = c.rect(c.a, c.b, c.line, c.line + corridor_width);
    fill_floor(floor[0], floor[1], floor[2], floor[3], z);
    // An upper corridor is walled on the ground storey too, so nothing below shows through.
    for (std::int32_t level = z;; level = 0) {
        build_wall(0, c.orientation(), c.line + 15, c.a, c.b, level);
        build_wall(1, c.orientation(), c.line + corridor_width - 1, c.a, c.b, level);
        if (level == 0) break;
    }
}

// Where a lift corridor climbs: at `mid`, the lower half from the ground room's end and the upper
// half from the upper room's end, with the shaft on the ground side of `mid`.
struct BiomeBuilder::Climb {
    bool w_low = false;  // the room at the corridor's low end is the ground room
    std::int32_t mid = 0;
    std::int32_t shaft = 0;               // along: [shaft, shaft + 128)
    std::int32_t up_from = 0, up_to = 0;  // along: the upper half
};

void BiomeBuilder::build_lift(const Corridor& c, std::int32_t lift_index) {
    Climb climb;
    climb.w_low = room(c.w).z < room(c.v).z;
    const std::int32_t length = c.b - c.a;
    const std::int32_t half = (length / 256 - length / 512) * 256;
    climb.mid = climb.w_low ? c.a + half : c.b - half;
    climb.shaft = climb.w_low ? climb.mid - shaft_size : climb.mid;
    climb.up_from = climb.w_low ? climb.mid : c.a;
    climb.up_to = climb.w_low ? c.b : climb.mid;
    lay_lift_corridor(c, climb);

    Lift& lift = level_.lifts[static_cast<std::size_t>(lift_index)];
    const auto box = c.rect(climb.shaft, climb.shaft + shaft_size, c.line + 64, c.line + 192);
    lift.number = take_number();
    lift.x0 = box[0];
    lift.y0 = box[1];
    lift.x1 = box[2];
    lift.y1 = box[3];
    lift.point = {lift.x0 + 127, lift.y0 + 127, 1};
    add_item(lift_platform, 0, {lift.x1 - 1, lift.y1 - 1, 1}).quality = lift.number;
    add_linked(lift_top, {lift.x1 - 1, lift.y1 - 1, 9}, lift_platform, lift_map_bits, lift.number);
    lay_lift_railings(c, climb);
    place_lift_calls(c, climb, lift);
}

// Floors of both halves, the corridor's walls on the ground storey over its whole length and
// upstairs over the upper half, and the wall across under the upper half's end.
void BiomeBuilder::lay_lift_corridor(const Corridor& c, const Climb& climb) {
    const std::int32_t top = c.line + corridor_width;
    const int along = c.orientation(), across = 1 - along;
    const std::int32_t low_from = climb.w_low ? c.a : climb.mid, low_to = climb.w_low ? climb.mid : c.b;
    for (const auto& [from, to, z] :
         {std::array{low_from, low_to, 0}, std::array{climb.up_from, climb.up_to, upper_storey_z}}) {
        const auto floor = c.rect(from, to, c.line, top);
        fill_floor(floor[0], floor[1], floor[2], floor[3], z);
    }
    build_wall(0, along, c.line + 15, c.a, c.b, 0);
    build_wall(1, along, top - 1, c.a, c.b, 0);
    build_wall(0, along, c.line + 15, climb.up_from, climb.up_to, upper_storey_z);
    build_wall(1, along, top - 1, climb.up_from, climb.up_to, upper_storey_z);
    build_wall(climb.w_low ? 1 : 0, across, climb.w_low ? climb.mid - 1 : climb.mid + 15, c.line + 16, c.line + 240, 0);
}

// Upstairs: two runs beside the shaft, one across its open end, two across the landing's sides.
void BiomeBuilder::lay_lift_railings(const Corridor& c, const Climb& climb) {
    const int along = c.orientation(), across = 1 - along;
    const auto run = [&](int orientation, std::int32_t along0, std::int32_t along1, std::int32_t across0,
                         std::int32_t across1) {
        const auto r = c.rect(along0, along1, across0, across1);
        lay_shape_run(orientation, r[0], r[1], r[2], r[3], upper_storey_z);
    };
    const std::int32_t rail = climb.w_low ? climb.mid - railing_length : climb.mid;
    run(along, rail, rail + railing_length, c.line + 48, c.line + 64);
    run(along, rail, rail + railing_length, c.line + 192, c.line + 208);
    const std::int32_t shaft_end = climb.w_low ? rail : rail + 128;
    run(across, shaft_end, shaft_end + 16, c.line + 64, c.line + 192);
    const std::int32_t landing = climb.w_low ? climb.mid : climb.mid - 16;
    run(across, landing, landing + 16, c.line + 16, c.line + 48);
    run(across, landing, landing + 16, c.line + 208, c.line + 240);
}

// A call point with its light on each storey, and where the player stands to ride.
void BiomeBuilder::place_lift_calls(const Corridor& c, const Climb& climb, Lift& lift) {
    const std::int32_t mid = climb.mid;
    lift.call_shape = c.along_x ? row_call : column_call;
    lift.lower_call = c.at((climb.w_low ? mid - 176 : mid + 144) + 31, c.line + 31, 48);
    lift.upper_call = c.at((climb.w_low ? mid + 48 : mid - 80) + 31, c.line + 31, 144);
    for (const Point3& call : {lift.lower_call, lift.upper_call}) {
        add_linked(lift.call_shape, call, lift_platform, lift_map_bits, lift.number);
        add_linked(lift_light, {call[0], call[1], call[2] + 32}, lift_platform, lift_light_map_bits, lift.number);
    }
    lift.lower_stand = c.at(climb.w_low ? climb.shaft - 16 : climb.shaft + 191, c.line + 152, 0);
    lift.upper_stand = c.at(climb.w_low ? mid + 63 : mid - 16, c.line + 152, upper_storey_z);
}

}  // namespace halvrost::editor::gen
