// Importing the sequel's moves: read its tables and the avatar's shape, reuse the frames the two
// games share, append the rest.
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "gamedata/data_source.h"
#include "gamedata/flex_archive.h"
#include "gamedata/weapon_overlays.h"
#include "world/anim/sequel_moves.h"

namespace halvrost {

namespace {

constexpr std::uint16_t avatar_shape = 1;
constexpr std::uint64_t max_frames = 65535;

struct SequelData {
    AnimDat anim;
    FlexArchive overlays;
    Shape shape;
};

// Null when any of the three does not parse; the shape's frames point into `shape_bytes`.
std::optional<SequelData> parse_sequel(const DataSourceInfo& info, const Bytes& shape_bytes) {
    // Outside bytes from the user's copy of the sequel: whatever fails to parse only means the
    // moves are not available.
    try {
        return SequelData{AnimDat::parse(info.anim_dat), FlexArchive(info.wpnovlay_dat, "WPNOVLAY.DAT"),
                          read_shape(shape_bytes, false, false)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool same_frame(const ShapeFrame& a, const ShapeFrame& b) {
    if (a.width != b.width || a.height != b.height || a.x_offset != b.x_offset || a.y_offset != b.y_offset)
        return false;
    for (std::int32_t y = 0; y < a.height; ++y)
        for (std::int32_t x = 0; x < a.width; ++x)
            if (a.pixel_at(x, y) != b.pixel_at(x, y)) return false;
    return true;
}

// The frames' runs, checked so that comparing and drawing them cannot read past their data.
bool frames_readable(const Shape& shape, const std::set<std::uint16_t>& used) {
    try {
        for (const std::uint16_t f : used) shape.frames[f].check_runs();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Bytes copy_of(ByteSpan bytes) { return Bytes(bytes.begin(), bytes.end()); }

}  // namespace

bool import_sequel_moves(ImportedMoves& moves, DataSourceInfo&& info, const AvatarShapeFrames& avatar,
                         const AnimDat& anim, const WeaponOverlays& overlays) {
    if (moves.imported) return true;
    Bytes shape_bytes = std::move(info.first_shape);
    const auto sequel = parse_sequel(info, shape_bytes);
    if (!sequel) return false;

    const Shape* own = avatar.get();
    if (!own) return false;
    const std::size_t own_count = own->frames.size();

    std::vector<ImportedMove> built;
    std::set<std::uint16_t> used;
    for (const std::uint16_t action : sequel_move_actions) {
        const AnimAction* theirs = sequel->anim.action(avatar_shape, action);
        if (!theirs || theirs->frames.empty() || action >= sequel->overlays.count()) return false;
        ImportedMove move{action, action == 5, *theirs, std::nullopt, copy_of(sequel->overlays.entry(action)), {}};
        if (const AnimAction* mine = anim.action(avatar_shape, action)) move.own_action = *mine;
        if (action < overlays.count()) move.own_overlay = copy_of(overlays.entry(action));
        for (const AnimFrame& frame : theirs->frames) {
            if (frame.frame >= sequel->shape.frames.size()) return false;
            used.insert(frame.frame);
        }
        built.push_back(std::move(move));
    }
    if (!frames_readable(sequel->shape, used)) return false;

    std::map<std::uint16_t, std::uint16_t> renumbered;
    std::vector<ShapeFrame> appended;
    for (const std::uint16_t f : used) {
        if (f < own_count && same_frame(sequel->shape.frames[f], own->frames[f])) continue;
        if (own_count + appended.size() + 1 > max_frames) return false;
        renumbered[f] = static_cast<std::uint16_t>(own_count + appended.size());
        appended.push_back(sequel->shape.frames[f]);
    }
    for (ImportedMove& move : built)
        for (AnimFrame& frame : move.imported_action.frames)
            if (const auto found = renumbered.find(frame.frame); found != renumbered.end()) frame.frame = found->second;

    // Appending is the one change to shared state, so it comes last; a shape that changed since it
    // was counted would put the frames at other numbers than those just given out.
    if (!appended.empty()) {
        const Shape* now = avatar.get();
        if (!now || now->frames.size() != own_count || avatar.append(appended) < 0) return false;
    }
    moves.shape_bytes = std::move(shape_bytes);
    moves.moves = std::move(built);
    moves.frame_count = appended.size();
    moves.imported = true;
    return true;
}

}  // namespace halvrost
