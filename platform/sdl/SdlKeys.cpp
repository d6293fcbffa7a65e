/*
 * Turns SDL key codes into Windows virtual keys and queues them for the window layer. Key events
 * and the modifier state read back from the display share one mapping, so a modifier gets the same
 * code by either route. Text takes a separate path as UTF-16 units and never passes through that
 * mapping.
 */
#include "platform/sdl/SdlKeys.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/TextEncodings.h"
#include "platform/sdl/SdlWindowManager.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"

namespace vxsdl {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int vk;
};

// Keys outside the contiguous runs that VirtualKeyFor computes. Left and right modifiers keep
// their sided codes, while both Enter keys become VK_RETURN.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_LSHIFT},
    {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},
    {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},
    {SDLK_RALT, VK_RMENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Each key here needs an entry in kKeys and in ModifierSym: without the first it would be queued
// as 0, without the second it would always read as up.
constexpr SDL_Keycode kModifiers[] = {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT};

}  // namespace

int VirtualKeyFor(SDL_Keycode key) {
  // SDL letter codes are lowercase and virtual keys uppercase: SDLK_c is 2 past SDLK_a and gives
  // 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL orders the keypad 1 to 9 and then 0, so 0 cannot share this offset: SDLK_KP_3 gives
  // VK_NUMPAD0 + 1 + 2.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  if (key == SDLK_KP_0) return VK_NUMPAD0;
  for (const KeyPair& k : kKeys)
    if (k.sdl == key) return k.vk;
  return 0;
}

void QueueKeyEvent(const SDL_KeyboardEvent& key) {
  if (const int vk = VirtualKeyFor(key.keysym.sym)) vxwin::QueueKey(vk, key.type == SDL_KEYDOWN);
}

void TakeHeldModifiers(SDL_Window* window) {
  const std::optional<std::vector<SDL_Keycode>> held = ModifiersHeldOnDesktop(window, kModifiers);
  // No answer differs from an empty list: an empty list releases every modifier, no answer leaves
  // them as they are.
  if (!held) return;
  for (SDL_Keycode key : kModifiers) {
    const int vk = VirtualKeyFor(key);
    const bool down = std::find(held->begin(), held->end(), key) != held->end();
    // A negative state means down. Only a disagreement is queued, so a modifier already right
    // makes no key event.
    if (down != (GetAsyncKeyState(vk) < 0)) vxwin::QueueKey(vk, down);
  }
}

void QueueLayoutCharacters(const char* utf8) {
  // In "aé" the 'a' (0x61) is skipped and 'é' (0xE9) queued. A character beyond 16 bits is queued
  // as its two surrogates.
  for (char16_t c : Utf8ToUtf16(utf8))
    if (c >= 0x80) vxwin::QueueCharacter(c);
}

}  // namespace vxsdl
