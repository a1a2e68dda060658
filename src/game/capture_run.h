#pragma once
// A capture run: the game plays a fixed number of ticks without a window, audio device or input
// device, fed the scripted keys of the launch options, and writes what came out: the last frame as
// a PNG picture, optionally the sound as a WAV recording and the game as a saved game. It then
// prints the status line and the missing intrinsics to `out` (standard output) and the script
// faults to `err`, each moved to the other stream, or left out, where those files go
// (--png /dev/stdout; game/capture_outputs.h).
//
// Failures (outputs refused before the run as game/capture_outputs.h says; a picture, recording or
// saved game that cannot be written: "cannot write " + path, or the save's own error) are thrown to
// the program's top-level handler.

#include <ostream>

#include "game/launch_options.h"
#include "render/draw_item.h"

namespace halvrost {

class Game;
class GlLighting;
struct Surface8;

// Runs the capture of `options` on a Game already showing its first content, drawing into `frame`
// (of the --size, at least 1 x 1); `gpu` (may be null) is described by the --perf overlay.
// Returns the exit code: exit_script_faults when the script machine recorded a fault, else exit_ok.
int run_capture(Game& game, const LaunchOptions& options, Surface8& frame, RenderStats& stats, std::ostream& out,
                std::ostream& err, const GlLighting* gpu = nullptr);

}  // namespace halvrost
