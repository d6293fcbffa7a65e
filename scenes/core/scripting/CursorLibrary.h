// The family of commands and functions that shows and adds the cursors of
// the program showing a scene: the part of the scene it reaches, which the
// scene hands its scripts (ScriptLibraries.h).
#pragma once

namespace vxscene {

// The cursors of the program showing the scene.
class TCursorLibrary {
 public:
  virtual ~TCursorLibrary() = default;

  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool CursorVisible() = 0;
  virtual int CursorCount() = 0;
  // The number of the added cursor, or -1.
  virtual int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) = 0;
  virtual void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) = 0;
};

}  // namespace vxscene
