/*
 * Supplies the 256-step sine and cosine table, either parsed from TRIG.DAT bytes or computed and
 * kept in a function-local static, plus a conversion from degrees to directions.
 */
#include "gamedata/trig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "gamedata/bytes.h"
#include "gamedata/file_io.h"

namespace halvrost {

TrigTable read_trig(const std::filesystem::path& path) { return parse_trig(read_whole_file(path)); }

TrigTable parse_trig(ByteSpan bytes) {
    if (bytes.size() < sizeof(TrigTable)) throw std::runtime_error("TRIG.DAT too short");
    TrigTable table;
    ByteReader reader(bytes);
    for (auto& value : table.sine) value = reader.i32();
    for (auto& value : table.cosine) value = reader.i32();
    return table;
}

TrigTable make_trig() {
    TrigTable table;
    for (int i = 0; i < 256; ++i) {
        const double angle = i * 2.0 * std::numbers::pi / 256.0;
        table.sine[i] = static_cast<std::int32_t>(std::lround(std::sin(angle) * 65536.0));
        table.cosine[i] = static_cast<std::int32_t>(std::lround(std::cos(angle) * 65536.0));
    }
    return table;
}

const TrigTable& built_in_trig() {
    static const TrigTable table = make_trig();
    return table;
}

std::int32_t degrees_to_direction256(std::int32_t degrees) {
    std::int32_t a = degrees % 360;
    if (a < 0) a += 360;
    // Negative degrees are first brought into 0-359, so -90 becomes 270 and gives 192; 90 gives
    // 64, and 359 gives 255, which the min keeps as the top.
    return std::min((a * 1000) / 1406, 255);
}

}  // namespace halvrost
