/*
 * Turns a laid-out biome level into map items. build runs the stages in a fixed order: passages,
 * then rooms, doors, locks, eggs and guards. The helpers here append to level_.items, lay floors,
 * wall runs and railings, and hand out link numbers and key cards. Every draw comes from the
 * shared random_ state, so changing the order of calls changes the level that comes out.
 */
#include "gen/biome_builder.h"

#include <algorithm>

#include "gen/item_ids.h"
#include "gen/mission_build.h"
#include "gen/random_stream.h"

namespace halvrost::editor::gen {

namespace {

constexpr std::int32_t floor_tile = 256;
constexpr std::size_t floor_choices = 3;  // only the first floor pieces are used
constexpr std::int32_t cards_in_a_round = 31;

// Railing pieces by length: 128, 64, 32 and 16 units, along x and along y.
struct RunPiece {
    std::int32_t length;
    std::uint16_t along_x, along_y;
};
constexpr std::array<RunPiece, 4> run_pieces = {{{128, 139, 145}, {64, 140, 146}, {32, 141, 112}, {16, 147, 147}}};

}  // namespace

BiomeBuilder::BiomeBuilder(Result& level, const Biome& biome, std::uint64_t& random, const BiomeOptions& options)
    : level_(level),
      biome_(biome),
      random_(random),
      options_(options),
      card_(options.first_card),
      rooms_(level.rooms.size()) {}

void BiomeBuilder::build() {
    for (std::size_t p = 0; p < level_.passages.size(); ++p) build_passage(static_cast<std::int32_t>(p));
    for (std::size_t r = 0; r < level_.rooms.size(); ++r) build_room(static_cast<std::int32_t>(r));
    place_doors();
    place_locks();
    place_eggs();
    if (options_.guards != 0) place_guards();
}

MapItem& BiomeBuilder::add_item(std::uint16_t shape, std::uint8_t frame, const Point3& at) {
    // The reference points into level_.items, and a later push_back may move it, so finish with it
    // before adding more items.
    level_.items.push_back(new_level_item(shape, frame, at));
    return level_.items.back();
}

MapItem& BiomeBuilder::add_linked(std::uint16_t shape, const Point3& at, std::uint16_t target, std::uint8_t map_bits,
                                  std::uint16_t quality) {
    MapItem& item = add_item(shape, 0, at);
    item.set_packed_shape(target);
    item.map |= map_bits;
    item.quality = quality;
    return item;
}

// Numbers start at 32 and go up by one for each call; the cast keeps only the low byte.
std::uint8_t BiomeBuilder::take_number() { return static_cast<std::uint8_t>(number_++); }

std::uint8_t BiomeBuilder::take_card() {
    // Maps card_ into 1..31 for any sign. card_ 0 gives ((-1 % 31) + 31) % 31 = 30, so card 31.
    // card_ 32 gives 0, so card 1.
    const std::int64_t wrapped = ((card_ - 1) % cards_in_a_round + cards_in_a_round) % cards_in_a_round;
    ++card_;
    return static_cast<std::uint8_t>(wrapped + 1);
}

void BiomeBuilder::fill_floor(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t z) {
    const auto choices = static_cast<std::uint32_t>(std::min(biome_.floors.size(), floor_choices));
    std::size_t index = 0;
    // There is one draw per call, made only when more than one of the first three floor pieces
    // exists; with an empty floors list the biome's main floor is used and nothing is drawn.
    if (choices > 1) index = static_cast<std::uint32_t>(random_next(random_)) % choices;
    const Piece piece = biome_.floors.empty() ? biome_.floor : biome_.floors[index];
    for (std::int32_t x = x0; x < x1; x += floor_tile)
        for (std::int32_t y = y0; y < y1; y += floor_tile)
            add_item(piece.shape, piece.frame, {x + floor_tile - 1, y + floor_tile - 1, z});
}

void BiomeBuilder::build_wall(int set, int orientation, std::int32_t line, std::int32_t start, std::int32_t end,
                              std::int32_t z, const std::vector<WallGap>& gaps) {
    fill_run(level_.items, set == 0 ? biome_.walls : biome_.far_walls, orientation, line, start, end, z, gaps);
}

void BiomeBuilder::lay_shape_run(int orientation, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                 std::int32_t z) {
    std::int32_t from = orientation == 0 ? x0 : y0;
    const std::int32_t to = orientation == 0 ? x1 : y1;
    for (const RunPiece& piece : run_pieces) {
        // The run is filled greedily, longest piece first: a 208-unit run gets a 128, a 64 and a
        // 16, and any remainder under 16 is left bare.
        for (; to - from >= piece.length; from += piece.length) {
            const std::int32_t last = from + piece.length - 1;
            // Each piece sits at the far end of its own span, on the rectangle's far edge (y1 - 1
            // or x1 - 1).
            if (orientation == 0)
                add_item(piece.along_x, 0, {last, y1 - 1, z});
            else
                add_item(piece.along_y, 0, {x1 - 1, last, z});
        }
    }
}

}  // namespace halvrost::editor::gen
