#pragma once
// The figures of the status line of a run: camera, processes, items, drawn items, script faults
// and missing intrinsic calls.

#include "game/program_messages.h"

namespace halvrost {

class Game;
struct RenderStats;

StatusFigures status_figures(Game& game, const RenderStats& stats, double frame_rate);

}  // namespace halvrost
