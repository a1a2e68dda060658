// The room-pieces job: the rooms of one shipped map at the two floor heights, as set pieces with
// their openings.
#include <array>
#include <exception>

#include "editor/editor_jobs.h"
#include "editor/job_output.h"
#include "gen/game_data.h"
#include "gen/room_extract.h"

namespace halvrost::editor {

namespace {

// The sides of the smallest and largest rooms that mission building cuts.
constexpr std::int32_t smallest_room = 256;
constexpr std::int32_t largest_room = 1100;
constexpr std::array<std::int32_t, 2> floor_heights{0, 96};

const char* opening_kind(const gen::Opening& opening) {
    if (opening.through_passage != 0) return " door";
    if (opening.from_wall != 0) return " cut";
    return "";
}

}  // namespace

int run_pieces_job(const std::filesystem::path& data_folder, std::int32_t map, const EditorJobStreams& streams) {
    try {  // the job's boundary, as main's (docs/errors.md)
        const gen::GameData data = gen::GameData::load(data_folder);
        for (const std::int32_t z : floor_heights) {
            const std::vector<gen::RoomPiece> pieces = gen::extract_rooms(data, map, z, smallest_room, largest_room);
            for (std::size_t n = 0; n < pieces.size(); ++n) {
                streams.out << printed("%2zu  %s\n", n, pieces[n].describe().c_str());
                for (const gen::Opening& opening : pieces[n].openings)
                    streams.out << printed("      %c %5d..%5d at %5d%s\n", "NESW"[opening.side & 3], opening.from,
                                           opening.to, opening.line, opening_kind(opening));
            }
        }
        return 0;
    } catch (const std::exception& error) {
        streams.err << "error: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace halvrost::editor
