// Objects selected into a device context for a scope: what the context held
// before goes back when the scope ends, on every way out of it, so an early
// return cannot leave a font, pen, brush, bitmap or palette selected.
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

// Whether a palette selected for a scope is realised in the context too.
enum class TRealize : bool { No, Yes };

// The platform's palette calls, through which a palette selection goes.
struct TPlatformPaletteCalls {
  static HPALETTE Select(HDC dc, HPALETTE palette, BOOL forceBackground) {
    return SelectPalette(dc, palette, forceBackground);
  }
  static void Realize(HDC dc) { RealizePalette(dc); }
};

// A palette selected with the caller's force-background flag, and realised
// when the caller asks, for a scope; the palette the context held before
// goes back, selected with restoreBackground, on every way out. A null
// palette, or one the context refuses, selects, realises and restores
// nothing.
template <class Calls = TPlatformPaletteCalls>
class TBasicPaletteSelection final {
 public:
  TBasicPaletteSelection(HDC dc, HPALETTE palette, BOOL forceBackground, TRealize realize,
                         BOOL restoreBackground)
      : dc_(dc),
        previous_(palette != 0 ? Calls::Select(dc, palette, forceBackground) : 0),
        restoreBackground_(restoreBackground) {
    if (previous_ != 0 && realize == TRealize::Yes) Calls::Realize(dc);
  }
  // The previous palette goes back with the flag this one was selected with.
  TBasicPaletteSelection(HDC dc, HPALETTE palette, BOOL forceBackground, TRealize realize)
      : TBasicPaletteSelection(dc, palette, forceBackground, realize, forceBackground) {}
  ~TBasicPaletteSelection() {
    if (previous_ != 0) Calls::Select(dc_, previous_, restoreBackground_);
  }
  TBasicPaletteSelection(const TBasicPaletteSelection&) = delete;
  TBasicPaletteSelection& operator=(const TBasicPaletteSelection&) = delete;

 private:
  HDC dc_;
  HPALETTE previous_;
  BOOL restoreBackground_;
};

using TPaletteSelection = TBasicPaletteSelection<>;

// A palette selected and realised for good, in a context that keeps it for
// what is drawn next; the palette the context held before. A null palette
// selects nothing.
template <class Calls = TPlatformPaletteCalls>
HPALETTE SelectAndRealizePalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
  if (palette == 0) return 0;
  const HPALETTE previous = Calls::Select(dc, palette, forceBackground);
  Calls::Realize(dc);
  return previous;
}
