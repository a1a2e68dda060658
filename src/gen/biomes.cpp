/*
 * Derives biomes from the game's glob eggs. Each glob placed by a top-level glob egg is reduced to
 * its floor pieces and its wall pieces, keyed by size, orientation and side. The code counts
 * across globs how often floors, floor–wall pairs, wall–wall pairs and far-side frames occur. Each
 * floor names its most common full-length wall in each orientation, and floors sharing a shape and
 * both walls merge into one candidate, whose shorter and far walls come from the same counts. Weak
 * or incomplete candidates are dropped, the rest get the maps that use them, are sorted by
 * strength and cut to max_count.
 */
#include "gen/biomes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "gen/game_data.h"

namespace halvrost::editor::gen {

namespace {

// side_of reads this bit of y for orientation 0 and of x otherwise.
constexpr int side_bit = 0x80;
constexpr int orientation_step = 8;
constexpr int side_step = 16;
constexpr int longest = wall_sizes - 1;

// key is size + 8 × orientation + 16 × side; a size-2 wall in orientation 1 on side 1 gets 2 + 8 +
// 16 = 26.
struct WallEntry {
    int key = 0;
    Piece piece;
    // The defaulted comparison orders by key first, so the entries of one key sit together in a
    // set or map, which best_partner's lower_bound scan relies on.
    auto operator<=>(const WallEntry&) const = default;
};

// Sets, so a piece repeated within one glob counts once for it.
struct GlobPieces {
    std::set<Piece> floors;
    std::set<WallEntry> walls;
};

// Every count of the biome globs, each set element counting once per glob.
struct Counts {
    std::map<Piece, int> floor;
    std::map<std::pair<Piece, WallEntry>, int> floor_wall;
    std::map<std::pair<WallEntry, WallEntry>, int> wall_wall;
    std::map<Piece, int> far_frame;
};

using CandidateKey = std::tuple<std::uint16_t, Piece, Piece>;  // floor shape, A, B

// For each glob number, the maps whose top-level glob eggs place it.
std::map<std::uint16_t, std::set<std::int32_t>> glob_users(const GameData& data) {
    std::map<std::uint16_t, std::set<std::int32_t>> users;
    for (std::size_t m = 0; m < data.maps.size(); ++m)
        for (const MapItem& item : data.maps[m]) {
            const ShapeInfo* info = data.info(item.shape);
            if (info && info->family == family::glob_egg && item.quality != 0)
                users[item.quality].insert(static_cast<std::int32_t>(m));
        }
    return users;
}

int side_of(const GlobItem& item, int orientation) { return ((orientation == 0 ? item.y : item.x) & side_bit) ? 1 : 0; }

void add_wall_entries(const GlobItem& item, WallKind kind, std::set<WallEntry>& walls) {
    const Piece piece{item.shape, item.frame};
    walls.insert(
        {kind.size + orientation_step * kind.orientation + side_step * side_of(item, kind.orientation), piece});
    // A size-0 wall is also entered in the other orientation, again as size 0, with its side read
    // on that axis.
    if (kind.size == 0) {
        const int other = 1 - kind.orientation;
        walls.insert({orientation_step * other + side_step * side_of(item, other), piece});
    }
}

GlobPieces pieces_of(const GameData& data, const std::vector<GlobItem>& glob) {
    GlobPieces pieces;
    for (const GlobItem& item : glob) {
        const ShapeInfo* info = data.info(item.shape);
        // Shapes without info, and shapes whose class has code, give no pieces.
        if (!info || data.class_has_code(item.shape)) continue;
        if (is_floor_piece(*info))
            pieces.floors.insert({item.shape, item.frame});
        else if (const auto kind = wall_kind(*info))
            add_wall_entries(item, *kind, pieces.walls);
    }
    return pieces;
}

void count_glob(const GlobPieces& glob, Counts& counts) {
    for (const Piece& floor : glob.floors) {
        ++counts.floor[floor];
        for (const WallEntry& wall : glob.walls) ++counts.floor_wall[{floor, wall}];
    }
    for (const WallEntry& a : glob.walls) {
        if (a.key >= far_side_keys) ++counts.far_frame[a.piece];
        for (const WallEntry& b : glob.walls)
            if (a != b) ++counts.wall_wall[{a, b}];
    }
}

// The piece of the given key with the highest count in the range of pairs whose first is `first`;
// the map's order makes the first of equal counts the smaller piece.
template <typename First>
std::optional<std::pair<Piece, int>> best_partner(const std::map<std::pair<First, WallEntry>, int>& counts,
                                                  const First& first, int key) {
    std::optional<std::pair<Piece, int>> best;
    // The scan starts at the first pair with this first and key; the strict greater-than keeps the
    // earliest of equal counts.
    const auto begin = counts.lower_bound({first, WallEntry{key, Piece{}}});
    for (auto it = begin; it != counts.end() && it->first.first == first && it->first.second.key == key; ++it)
        if (!best || it->second > best->second) best = std::pair{it->first.second.piece, it->second};
    return best;
}

Piece far_piece(const Counts& counts, Piece piece, const std::function<bool(Piece)>& is_dark) {
    // Pieces with shape 0 pass through unchanged.
    if (piece.shape == 0) return piece;
    std::optional<std::pair<Piece, int>> best_any, best_dark;
    for (auto it = counts.far_frame.lower_bound({piece.shape, 0});
         it != counts.far_frame.end() && it->first.shape == piece.shape; ++it) {
        if (!best_any || it->second > best_any->second) best_any = *it;
        if (is_dark(it->first) && (!best_dark || it->second > best_dark->second)) best_dark = *it;
    }
    // A dark frame of the same shape wins over any more common frame; failing any far-side frame,
    // the piece itself stays.
    if (best_dark) return best_dark->first;
    return best_any ? best_any->first : piece;
}

void choose_walls(const Counts& counts, Piece floor, Piece a, Piece b, const std::function<bool(Piece)>& is_dark,
                  Biome& biome) {
    for (int o = 0; o < wall_orientations; ++o) {
        // Orientation 0 takes A at full length and orientation 1 takes B. Each shorter size takes
        // the entry most often seen with that full wall. Failing that, it takes the floor's most
        // common wall of that key, else an empty piece.
        const Piece full = o == 0 ? a : b;
        biome.walls[o][longest] = full;
        const WallEntry full_entry{orientation_step * o + longest, full};
        for (int i = 0; i < longest; ++i) {
            const int key = orientation_step * o + i;
            auto best = best_partner(counts.wall_wall, full_entry, key);
            if (!best) best = best_partner(counts.floor_wall, floor, key);
            biome.walls[o][i] = best ? best->first : Piece{};
        }
    }
    for (int o = 0; o < wall_orientations; ++o)
        for (int i = 0; i < wall_sizes; ++i) biome.far_walls[o][i] = far_piece(counts, biome.walls[o][i], is_dark);
}

std::map<CandidateKey, Biome> make_candidates(const Counts& counts, const std::function<bool(Piece)>& is_dark) {
    std::map<CandidateKey, Biome> candidates;
    for (const auto& [floor, floor_count] : counts.floor) {
        const auto a = best_partner(counts.floor_wall, floor, longest);
        const auto b = best_partner(counts.floor_wall, floor, orientation_step + longest);
        if (!a || !b) continue;
        // Floors with the same shape and walls merge; each adds the weaker of its two wall counts,
        // so floors with counts (5, 3) and (4, 6) give 3 + 4 = 7. Walls are chosen from the first
        // floor, the smallest piece in map order.
        const auto [it, is_new] = candidates.try_emplace({floor.shape, a->first, b->first});
        it->second.floors.push_back(floor);
        it->second.count += std::min(a->second, b->second);
        if (is_new) choose_walls(counts, floor, a->first, b->first, is_dark, it->second);
    }
    return candidates;
}

std::vector<std::int32_t> maps_of(const std::map<std::uint16_t, GlobPieces>& globs,
                                  const std::map<std::uint16_t, std::set<std::int32_t>>& users,
                                  std::uint16_t floor_shape, Piece a) {
    std::map<std::int32_t, int> uses;
    for (const auto& [number, glob] : globs) {
        const auto floor = glob.floors.lower_bound({floor_shape, 0});
        // A glob qualifies with any frame of the floor shape and A as a full-length wall in
        // orientation 0 on side 0.
        if (floor == glob.floors.end() || floor->shape != floor_shape || !glob.walls.contains({longest, a})) continue;
        // Every number in globs came from users, so at() finds it.
        for (std::int32_t map : users.at(number)) ++uses[map];
    }
    std::vector<std::pair<std::int32_t, int>> ranked(uses.begin(), uses.end());
    // The stable sort keeps lower map numbers first among equal counts.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.second > r.second; });
    std::vector<std::int32_t> maps;
    for (const auto& [map, n] : ranked) maps.push_back(map);
    return maps;
}

}  // namespace

std::vector<Biome> build_biomes(const GameData& data, const std::function<bool(Piece)>& is_dark, std::size_t max_count,
                                std::int32_t min_strength) {
    const auto users = glob_users(data);
    std::map<std::uint16_t, GlobPieces> globs;
    Counts counts;
    for (const auto& [number, maps] : users) {
        // Glob numbers past the glob table are skipped, and a glob with neither floors nor walls
        // adds nothing to the counts.
        if (number >= data.globs.size()) continue;
        GlobPieces pieces = pieces_of(data, data.globs[number]);
        if (pieces.floors.empty() && pieces.walls.empty()) continue;
        count_glob(pieces, counts);
        globs.emplace(number, std::move(pieces));
    }
    std::vector<Biome> biomes;
    for (auto& [key, biome] : make_candidates(counts, is_dark)) {
        // Candidates below min_strength, or with an empty size-0 wall in either orientation, are
        // dropped.
        if (biome.count < min_strength || biome.walls[0][0].shape == 0 || biome.walls[1][0].shape == 0) continue;
        // Floors are ordered by their own count, most first, with ties kept in piece order; the
        // first becomes the biome's floor.
        std::stable_sort(biome.floors.begin(), biome.floors.end(),
                         [&](Piece l, Piece r) { return counts.floor.at(l) > counts.floor.at(r); });
        biome.floor = biome.floors.front();
        biome.maps = maps_of(globs, users, std::get<0>(key), std::get<1>(key));
        biomes.push_back(std::move(biome));
    }
    // Equal strengths keep candidate order, that is floor shape, then A, then B.
    std::stable_sort(biomes.begin(), biomes.end(), [](const Biome& l, const Biome& r) { return l.count > r.count; });
    if (biomes.size() > max_count) biomes.resize(max_count);
    return biomes;
}

}  // namespace halvrost::editor::gen
