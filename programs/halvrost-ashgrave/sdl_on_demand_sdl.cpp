// SDL's functions as the game program uses them, each looking its namesake up in libSDL2, which is
// loaded by the first call. The program does not link SDL: a capture run (no window, no sound
// device, no lighting on the graphics card) never pays for loading it and the fifty-odd libraries
// it pulls in. The linker takes these definitions instead of the library's, and drops the library
// (--as-needed) as long as this list names every SDL function the program calls.
#include "sdl_on_demand_sdl.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "platform/shared_library.h"

namespace halvrost {

namespace {

// Shared object opened by the first forwarded call. If it cannot be opened, fail ends the program.
constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";
// What the system loader answers when a program's library is missing.
constexpr int exit_sdl_missing = 127;

// X(return type, name after "SDL_", (parameters), (arguments))
#define HALVROST_SDL_FUNCTIONS(X)                                                                                      \
    X(void, CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                                                          \
    X(SDL_Renderer*, CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))           \
    X(SDL_Texture*, CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),                 \
      (renderer, format, access, w, h))                                                                                \
    X(SDL_Window*, CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),                        \
      (title, x, y, w, h, flags))                                                                                      \
    X(void, DestroyRenderer, (SDL_Renderer * renderer), (renderer))                                                    \
    X(void, DestroyTexture, (SDL_Texture * texture), (texture))                                                        \
    X(void, DestroyWindow, (SDL_Window * window), (window))                                                            \
    X(SDL_GLContext, GL_CreateContext, (SDL_Window * window), (window))                                                \
    X(void, free, (void* mem), (mem))                                                                                  \
    X(void, GL_DeleteContext, (SDL_GLContext context), (context))                                                      \
    X(void*, GL_GetProcAddress, (const char* proc), (proc))                                                            \
    X(int, GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))                            \
    X(void, GL_ResetAttributes, (), ())                                                                                \
    X(int, GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))                                               \
    X(int, GameControllerAddMapping, (const char* mappingString), (mappingString))                                     \
    X(void, GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))                              \
    X(SDL_Joystick*, GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller))               \
    X(const char*, GameControllerGetStringForAxis, (SDL_GameControllerAxis axis), (axis))                              \
    X(const char*, GameControllerGetStringForButton, (SDL_GameControllerButton button), (button))                      \
    X(char*, GameControllerMapping, (SDL_GameController * gamecontroller), (gamecontroller))                           \
    X(const char*, GameControllerName, (SDL_GameController * gamecontroller), (gamecontroller))                        \
    X(SDL_GameController*, GameControllerOpen, (int joystick_index), (joystick_index))                                 \
    X(int, GameControllerRumble,                                                                                       \
      (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,                 \
       Uint32 duration_ms),                                                                                            \
      (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))                                      \
    X(const char*, GetError, (), ())                                                                                   \
    X(SDL_bool, GetEventFilter, (SDL_EventFilter * filter, void** userdata), (filter, userdata))                       \
    X(SDL_Keycode, GetKeyFromScancode, (SDL_Scancode scancode), (scancode))                                            \
    X(SDL_Window*, GetKeyboardFocus, (), ())                                                                           \
    X(SDL_Keymod, GetModState, (), ())                                                                                 \
    X(Uint64, GetPerformanceCounter, (), ())                                                                           \
    X(Uint64, GetPerformanceFrequency, (), ())                                                                         \
    X(int, GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))                         \
    X(Uint32, GetTicks, (), ())                                                                                        \
    X(Uint32, GetWindowFlags, (SDL_Window * window), (window))                                                         \
    X(Uint32, GetWindowID, (SDL_Window * window), (window))                                                            \
    X(int, InitSubSystem, (Uint32 flags), (flags))                                                                     \
    X(SDL_bool, IsGameController, (int joystick_index), (joystick_index))                                              \
    X(SDL_JoystickGUID, JoystickGetDeviceGUID, (int device_index), (device_index))                                     \
    X(void, JoystickGetGUIDString, (SDL_JoystickGUID guid, char* pszGUID, int cbGUID), (guid, pszGUID, cbGUID))        \
    X(SDL_JoystickID, JoystickInstanceID, (SDL_Joystick * joystick), (joystick))                                       \
    X(int, LockTexture, (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),                      \
      (texture, rect, pixels, pitch))                                                                                  \
    X(void, MaximizeWindow, (SDL_Window * window), (window))                                                           \
    X(int, NumJoysticks, (), ())                                                                                       \
    X(SDL_AudioDeviceID, OpenAudioDevice,                                                                              \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes), \
      (device, iscapture, desired, obtained, allowed_changes))                                                         \
    X(int, OpenURL, (const char* url), (url))                                                                          \
    X(void, PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))                                  \
    X(int, PollEvent, (SDL_Event * event), (event))                                                                    \
    X(int, PushEvent, (SDL_Event * event), (event))                                                                    \
    X(void, QuitSubSystem, (Uint32 flags), (flags))                                                                    \
    X(int, RenderClear, (SDL_Renderer * renderer), (renderer))                                                         \
    X(int, RenderCopy,                                                                                                 \
      (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),              \
      (renderer, texture, srcrect, dstrect))                                                                           \
    X(void, RenderLogicalToWindow,                                                                                     \
      (SDL_Renderer * renderer, float logicalX, float logicalY, int* windowX, int* windowY),                           \
      (renderer, logicalX, logicalY, windowX, windowY))                                                                \
    X(void, RenderPresent, (SDL_Renderer * renderer), (renderer))                                                      \
    X(int, RenderSetLogicalSize, (SDL_Renderer * renderer, int w, int h), (renderer, w, h))                            \
    X(void, SetEventFilter, (SDL_EventFilter filter, void* userdata), (filter, userdata))                              \
    X(SDL_bool, SetHint, (const char* name, const char* value), (name, value))                                         \
    X(int, SetRelativeMouseMode, (SDL_bool enabled), (enabled))                                                        \
    X(int, SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))                \
    X(int, SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))                                  \
    X(void, SetWindowTitle, (SDL_Window * window, const char* title), (window, title))                                 \
    X(int, ShowCursor, (int toggle), (toggle))                                                                         \
    X(int, ShowSimpleMessageBox, (Uint32 flags, const char* title, const char* message, SDL_Window* window),           \
      (flags, title, message, window))                                                                                 \
    X(void, UnlockTexture, (SDL_Texture * texture), (texture))                                                         \
    X(void, WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))

// Each list entry becomes one enumerator, in list order, and count follows the last. An
// enumerator's value is its index in both functions[] and sdl_function_names.
enum class SdlFunction {
#define HALVROST_SDL_ENUM(result, name, parameters, arguments) name,
    HALVROST_SDL_FUNCTIONS(HALVROST_SDL_ENUM)
#undef HALVROST_SDL_ENUM
        count
};

// Built from the same list in the same order, so entry n is "SDL_" plus the name of enumerator n.
// For example, the GetTicks entry becomes "SDL_GetTicks".
constexpr const char* sdl_function_names[] = {
#define HALVROST_SDL_NAME(result, name, parameters, arguments) "SDL_" #name,
    HALVROST_SDL_FUNCTIONS(HALVROST_SDL_NAME)
#undef HALVROST_SDL_NAME
};

// The library handle and the looked-up pointers belong together. The pointers are valid only while
// the library stays open.
struct LoadedSdl {
    SharedLibrary library;
    // One raw pointer per list entry. load_sdl fills every slot, or the program exits.
    void* functions[static_cast<int>(SdlFunction::count)] = {};
    // SDL_SetMainReady and SDL_Quit are not in the list, so this file defines no forwarder for
    // them. They are reached only through these two pointers.
    decltype(&::SDL_SetMainReady) set_main_ready = nullptr;
    decltype(&::SDL_Quit) quit = nullptr;
};

// Prints the reason and exits with status 127. std::_Exit skips atexit handlers and static
// destructors.
[[noreturn]] void fail(const std::string& reason) {
    std::fprintf(stderr, "SDL is unavailable: %s\n", reason.c_str());
    std::_Exit(exit_sdl_missing);
}

// A missing symbol ends the program instead of returning null, so no table slot is ever left null.
void* look_up(const SharedLibrary& library, const char* name) {
    void* function = library.symbol(name);
    if (function == nullptr) fail(std::string(sdl_library_name) + " has no " + name);
    return function;
}

// A failed open yields the string alternative of the variant, and fail ends the program on it. On
// success, the SharedLibrary is moved into a heap object that is never deleted, so the library and
// its pointers stay valid for the rest of the program. All list names are then looked up in order,
// followed by the two separate functions.
LoadedSdl* load_sdl() {
    auto opened = SharedLibrary::open(sdl_library_name);
    if (auto* reason = std::get_if<std::string>(&opened)) fail(*reason);
    auto* sdl = new LoadedSdl{.library = std::move(std::get<SharedLibrary>(opened))};  // kept to the end
    for (int n = 0; n < static_cast<int>(SdlFunction::count); ++n)
        sdl->functions[n] = look_up(sdl->library, sdl_function_names[n]);
    sdl->set_main_ready = reinterpret_cast<decltype(sdl->set_main_ready)>(look_up(sdl->library, "SDL_SetMainReady"));
    sdl->quit = reinterpret_cast<decltype(sdl->quit)>(look_up(sdl->library, "SDL_Quit"));
    // The program has its own entry, which SDL must be told before it starts a subsystem.
    sdl->set_main_ready();
    // set_main_ready has already run when this returns, so it runs before any forwarded call
    // reaches SDL.
    return sdl;
}

// Set once, by the first call.
LoadedSdl* loaded_sdl = nullptr;

// Thread-safe: the sound device calls from its own thread.
LoadedSdl& sdl() {
    // Since C++11, initializing a function-local static is done once even when threads call at the
    // same time; a second caller waits for load_sdl to finish. The same expression stores the
    // pointer in loaded_sdl, which quit_sdl_if_loaded checks without loading anything.
    static LoadedSdl* const loaded = loaded_sdl = load_sdl();
    return *loaded;
}

// Every forwarded call goes through sdl(), so whichever SDL function the program calls first
// triggers the load. The stored void* is cast back to the exact type of the SDL.h declaration.
template <typename Function>
Function sdl_function(SdlFunction function) {
    return reinterpret_cast<Function>(sdl().functions[static_cast<int>(function)]);
}

}  // namespace

// Does nothing when no forwarded function has been called, so a run that never used SDL does not
// load it just to shut it down.
void quit_sdl_if_loaded() {
    if (loaded_sdl != nullptr) loaded_sdl->quit();
}

}  // namespace halvrost

// Defines an extern "C" SDL_<name> with the parameter list from the entry. The body looks up the
// pointer and applies the parenthesized argument list to it. For example, the GetTicks entry
// becomes Uint32 SDL_GetTicks() that calls the stored pointer with (). Returning the result of a
// void call is allowed in C++, so void entries need no special case. decltype(&::SDL_##name) takes
// its type from SDL.h, so the definition has to match that declaration.
#define HALVROST_SDL_FORWARD(result, name, parameters, arguments)                                      \
    extern "C" result SDL_##name parameters {                                                          \
        return halvrost::sdl_function<decltype(&::SDL_##name)>(halvrost::SdlFunction::name) arguments; \
    }
// Expands to one forwarding definition for each list entry.
HALVROST_SDL_FUNCTIONS(HALVROST_SDL_FORWARD)
