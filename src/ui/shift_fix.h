#pragma once
// The Shift-key layer: an SDL event filter that keeps the state of the left and the right Shift key
// itself, from SDL's own Shift events, so that the game (which treats the two as separate keys)
// never keeps a Shift down that was let go. It writes the Shift bits of every key event from that
// state, drops a Shift release for a side not held, and when the window loses the keyboard focus
// pushes a release (left first) for each side still held. Defined in shift_fix_sdl.cpp. Main thread
// only, inside SDL's event pumping.

namespace halvrost {

// Installs the filter unless SDL already has an event filter (then SDL's events pass unchanged).
// Needs SDL's event subsystem. Returns whether it was installed; installing starts with both Shifts up.
bool install_shift_fix();

}  // namespace halvrost
