// The sample data's effect rooms captured by the game program with the commands the README gives,
// on the effects game folder: each picture shows its effect. A second run of the same command, with
// the effect switched off in HALVROST.CFG, gives the picture without it; the pixels that differ
// must lie over the effect's place and change the way the effect changes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <sstream>

#include "game/program_messages.h"
#include "game_fixture.h"
#include "png_reader.h"
#include "program_child.h"
#include "sample-data/glass_room_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/marks_room_data.h"
#include "sample-data/shadow_room_data.h"
#include "support/file_text.h"
#include "world/view_math.h"

namespace halvrost::testing {
namespace {

constexpr std::string_view effects_folder = "game-folders/effects";

// The README's capture commands on the effects folder, by map: the arguments after the folder.
std::map<int, std::vector<std::string>> readme_room_commands() {
    std::map<int, std::vector<std::string>> commands;
    std::istringstream readme(read_text(HALVROST_README));
    for (std::string line; std::getline(readme, line);) {
        const std::size_t folder = line.find(std::string(effects_folder) + " ");
        if (folder == std::string::npos) continue;
        std::istringstream words(line.substr(folder + effects_folder.size()));
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        const auto map = std::find(arguments.begin(), arguments.end(), "--map");
        if (map != arguments.end() && map + 1 != arguments.end()) commands[std::stoi(*(map + 1))] = arguments;
    }
    return commands;
}

// A world box, both ends included.
struct WorldBox {
    std::int32_t x0, y0, z0, x1, y1, z1;
};

enum class Change { darker, lighter, any };

struct RoomCase {
    const char* name;
    int map;
    std::string_view effect_off;  // the settings line that switches the effect off
    WorldBox place;               // the effect shows over this box
    Change change;
    std::size_t min_pixels;       // changed pixels over the place, at least
};

// The brightness of every pixel (red + green + blue) and the camera of the run's status line.
struct Capture {
    std::vector<int> light;
    WorldPosition camera;
};

Capture capture(const GameFolder& folder, std::vector<std::string> arguments) {
    const auto png = folder.folder() / "room.png";
    const auto at = std::find(arguments.begin(), arguments.end(), "--png");
    EXPECT_NE(at, arguments.end()) << "the README's command writes a picture";
    if (at == arguments.end() || at + 1 == arguments.end()) return {};
    *(at + 1) = png.string();
    arguments.insert(arguments.begin(), folder.data().string());
    const ProgramRun run = run_game_child(arguments);
    EXPECT_EQ(run.exit_code, exit_ok) << run.err;
    EXPECT_EQ(run.err, "");
    std::smatch camera;
    EXPECT_TRUE(std::regex_search(run.out, camera, std::regex("camera \\((\\d+), (\\d+), (\\d+)\\)"))) << run.out;
    if (camera.empty()) return {};

    const std::string file = read_text(png);
    const PngContent content = read_png({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    Capture result{.light = {}, .camera = {std::stoi(camera[1]), std::stoi(camera[2]), std::stoi(camera[3])}};
    for (std::size_t i = 0; i < std::size_t{content.width} * content.height; ++i) {
        int sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += content.colour_type == 3 ? content.palette.at(3 * content.samples[i] + c) : content.samples[3 * i + c];
        result.light.push_back(sum);
    }
    return result;
}

// The screen rectangle of a world box in a 640 x 480 picture whose camera is at `camera`.
ViewRect screen_rect(const WorldBox& box, const WorldPosition& camera) {
    const ScreenPoint view = camera_view_origin(camera.x, camera.y, camera.z, 639, 479);
    ViewRect rect{.x0 = 640, .y0 = 480, .x1 = -1, .y1 = -1};
    for (const std::int32_t x : {box.x0, box.x1})
        for (const std::int32_t y : {box.y0, box.y1})
            for (const std::int32_t z : {box.z0, box.z1}) {
                const ScreenPoint p = project_to_view(x, y, z, view.x, view.y);
                rect = {std::min(rect.x0, p.x), std::min(rect.y0, p.y), std::max(rect.x1, p.x), std::max(rect.y1, p.y)};
            }
    return rect;
}

bool changed(int with, int without, Change change) {
    switch (change) {
        case Change::darker: return with < without;
        case Change::lighter: return with > without;
        case Change::any: return with != without;
    }
    return false;
}

TEST(EffectRooms, TheReadmeCommandsShowTheirEffects) {
    namespace marks = sample::marks_room;
    namespace glass = sample::glass_room;
    namespace leak = sample::leak_room;
    const RoomCase cases[] = {
        {"impact marks on the target walls", sample::marks_room_map, "impactmarks=false",
         {marks::target_x - 128, marks::target_y - 16, 0, marks::target_x, marks::target_y, 64}, Change::darker, 40},
        {"the target pane broken, its shards on the ledge", sample::glass_room_map, "glassdebris=false",
         {glass::target_x - 64, glass::target_y - 64, 0, glass::target_x, glass::target_y + 32, 48}, Change::any, 200},
        {"oil from the holed barrel over the stage", leak::number, "barrelleaks=false",
         {leak::stage_low_x, leak::stage_low_y, 0, leak::stage_low_x + 128, leak::stage_low_y + 128, 64},
         Change::darker, 300},
        {"smoke over the room", sample::shadow_room_map, "volumetricsmoke=false", {2048, 2048, 0, 2304, 2304, 64},
         Change::lighter, 1000},
    };
    const std::map<int, std::vector<std::string>> commands = readme_room_commands();
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(commands.contains(c.map)) << "the README gives no command for map " << c.map;
        const GameFolder with(game_variant("effects")), without(game_variant("effects"));
        write_text(without.data() / "HALVROST.CFG",
                   read_text(without.data() / "HALVROST.CFG") + std::string(c.effect_off) + "\r\n");
        const Capture on = capture(with, commands.at(c.map)), off = capture(without, commands.at(c.map));
        ASSERT_EQ(on.light.size(), 640u * 480u);
        ASSERT_EQ(off.light.size(), on.light.size());
        const ViewRect place = screen_rect(c.place, on.camera);
        std::size_t inside = 0, outside = 0;
        for (std::int32_t y = 0; y < 480; ++y)
            for (std::int32_t x = 0; x < 640; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
                if (!changed(on.light[i], off.light[i], c.change)) continue;
                const bool over = x >= place.x0 && x <= place.x1 && y >= place.y0 && y <= place.y1;
                (over ? inside : outside) += 1;
            }
        EXPECT_GE(inside, c.min_pixels);
        EXPECT_EQ(outside, 0u) << "the effect shows nowhere else";
    }
}

}  // namespace
}  // namespace halvrost::testing
