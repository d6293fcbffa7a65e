// An object selected into a device context for a scope: what the context
// held before goes back when the scope ends, on every way out of it, so an
// early return cannot leave a font, pen, brush or bitmap selected.
#pragma once

#include "platform/gdi/Gdi.h"

class TSelection final {
 public:
  // A null object selects nothing and so puts nothing back.
  TSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object != 0 ? SelectObject(dc, object) : 0) {}
  ~TSelection() {
    if (previous_ != 0) SelectObject(dc_, previous_);
  }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

  // What the context held before; 0 when nothing was selected.
  HGDIOBJ Previous() const { return previous_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
