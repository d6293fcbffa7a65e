/*
 * Turns the program's cursor handles into SDL cursors and moves the pointer. Show looks the handle
 * up through SdlCursorFor, which prefers the cursor's own picture and falls back to a system
 * shape, caching either in a map that FreeAll empties. WarpPointer stands apart and uses only the
 * window list.
 */
#include "platform/sdl/SdlCursors.h"

#include "platform/windows/WinUser.h"
#include "platform/windows/backend/BackEnd.h"

namespace vxsdl {
namespace {

SDL_SystemCursor SystemCursorFor(WORD id) {
  switch (id) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    // Ids without a case, 32516 (the up arrow) among them, get the plain arrow.
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

void SdlCursors::Show(HCURSOR cursor, bool visible) {
  if (SDL_Cursor* made = SdlCursorFor(cursor)) SDL_SetCursor(made);
  // A null cursor hides the pointer even when `visible` is true.
  SDL_ShowCursor(visible && cursor ? SDL_ENABLE : SDL_DISABLE);
}

void SdlCursors::FreeAll() {
  for (auto& [kind, cursor] : standard_) SDL_FreeCursor(cursor);
  standard_.clear();
  for (auto& [handle, cursor] : pictures_) SDL_FreeCursor(cursor);
  pictures_.clear();
}

// The SDL cursor of a cursor: its own picture, else the standard shape.
SDL_Cursor* SdlCursors::SdlCursorFor(HCURSOR cursor) {
  vxwin::CursorShape shape;
  if (vxwin::GetCursorShape(cursor, shape)) {
    // The reference is to the map's own slot, so filling it caches the cursor; a failed making
    // leaves null there and is tried again next time.
    SDL_Cursor*& made = pictures_[cursor];
    if (made) return made;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(shape.pixels.data(), shape.width, shape.height,
                                                              32, shape.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      made = SDL_CreateColorCursor(surface, shape.hotSpot.x, shape.hotSpot.y);
      SDL_FreeSurface(surface);
    }
    return made;
  }
  const SDL_SystemCursor kind = SystemCursorFor(vxwin::StandardCursorId(cursor));
  SDL_Cursor*& made = standard_[kind];
  if (!made) made = SDL_CreateSystemCursor(kind);
  return made;
}

void WarpPointer(const SdlWindows& windows, POINT screen) {
  for (const HWND hwnd : windows.Handles()) {
    RECT r;
    if (!GetWindowRect(hwnd, &r) || !PtInRect(&r, screen)) continue;
    const NativeWindow& n = *windows.Find(hwnd);
    // From 800 x 600 shown at 1600 x 1200, (400, 300) becomes (800, 600) in the window.
    const POINT shown = n.shown.Forward(screen);
    return SDL_WarpMouseInWindow(n.window, shown.x, shown.y);
  }
}

}  // namespace vxsdl
