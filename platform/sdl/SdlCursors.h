// The program's cursors as SDL cursors, and the pointer moved by the program.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/sdl/SdlWindows.h"

namespace vxsdl {

// Each SDL cursor is made once, at its first showing, and kept until
// FreeAll, which comes before SDL quits.
class SdlCursors final {
 public:
  // The cursor shown over the program's windows, or none.
  void Show(HCURSOR cursor, bool visible);
  void FreeAll();

 private:
  SDL_Cursor* SdlCursorFor(HCURSOR cursor);

  std::map<SDL_SystemCursor, SDL_Cursor*> standard_;
  // Cursors with a picture of their own, by handle.
  std::map<HCURSOR, SDL_Cursor*> pictures_;
};

// The pointer put at a point of the program's screen, in the window shown there.
void WarpPointer(const SdlWindows& windows, POINT screen);

}  // namespace vxsdl
