// SDL's keys and text input to the window layer's input queue.
#pragma once

#include <SDL.h>

namespace vxsdl {

// 0 for a key the window layer has no code for.
int VirtualKeyFor(SDL_Keycode key);

// A key down or up, queued as its virtual key; a key without one is dropped.
void QueueKeyEvent(const SDL_KeyboardEvent& key);
// The window the desktop gave the keyboard to takes the modifier keys as the
// display holds them now: one let go while another program had the keyboard
// (the Alt of an Alt+Tab) is up here too, else every key typed next would
// read as Alt+key.
void TakeHeldModifiers(SDL_Window* window);
// The keys of the US layout type through their virtual keys; what a layout
// or an input method makes beyond them (Vietnamese letters among them)
// arrives only as text, and is queued as characters.
void QueueLayoutCharacters(const char* utf8);

}  // namespace vxsdl
