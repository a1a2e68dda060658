#pragma once
// SDL loaded by the game program's first call of an SDL function (sdl_on_demand_sdl.cpp). When SDL
// cannot be loaded, that call ends the program with exit code 127 and "SDL is unavailable: <the
// loader's reason>" on standard error.

namespace halvrost {

// SDL_Quit when a call has loaded SDL; nothing otherwise.
void quit_sdl_if_loaded();

}  // namespace halvrost
