// Any bytes as a credits script: a script that load_credits' check accepts runs to its end over a
// small and an over-wide picture without throwing, within a bounded number of frames.
#include <cstdint>
#include <cstdlib>

#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "sample-data/fonts_data.h"
#include "ui/credits_data.h"
#include "ui/credits_screen.h"
#include "ui/credits_script.h"

namespace {

using namespace halvrost;

const FontSet& fonts() {
    static const FontSet set(FlexArchive(sample::fonts_file(), "FONTS.FLX"));
    return set;
}

void run(const Bytes& script, std::int32_t width, std::int32_t height) {
    CreditsData data;
    data.width = width;
    data.height = height;
    data.pixels.assign(static_cast<std::size_t>(width * height), 7);
    data.palette.fill(0xC3);
    data.script = script;
    CreditsScreen screen(data, fonts());
    // Every command takes at most a 64-frame wait and two 17-step fades.
    const std::uint64_t limit = (script.size() + 2) * 128;
    std::uint64_t frame = 0;
    for (; frame < limit && !screen.done(); ++frame) screen.update(frame);
    if (!screen.done()) std::abort();
    if (screen.picture().pixels.size() != data.pixels.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes script(data, data + size);
    try {
        check_credits_script(script);
    } catch (const ReadPastEnd&) {
        return 0;
    }
    run(script, 64, 24);
    run(script, 700, 96);
    return 0;
}
