// The family of commands and functions that draws on a scene's frames and
// replaces its pictures: the part of the scene it reaches, which the scene
// hands its scripts (ScriptLibraries.h).
#pragma once

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class TDibBaseObj;

namespace vxscene {

// Drawing on the frame being made, with the scene's pen, and the scene's
// picture entries.
class TDrawingLibrary {
 public:
  virtual ~TDrawingLibrary() = default;

  virtual void GraphMoveTo(int x, int y) = 0;
  virtual void GraphLineTo(int x, int y) = 0;
  virtual void GraphBarTo(int x, int y) = 0;
  virtual void GraphSmoothLineTo(int x, int y) = 0;
  virtual void SetGraph(COLORREF color, int width) = 0;
  virtual void SetGraphOpacity(int percent) = 0;
  virtual void DrawPicture(TDibBaseObj& picture, int x, int y) = 0;
  // Picture entry index at the pen.
  virtual void DrawDib(int index) = 0;
  // The width of a text in the scene's font; 0 without one.
  virtual int TextWidth(const std::string& text) const = 0;

  virtual bool HasDibEntry(int index) const = 0;
  virtual void ReplaceDib(int index, std::unique_ptr<TDibBaseObj> picture) = 0;
};

}  // namespace vxscene
