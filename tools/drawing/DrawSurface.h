// What the build tools draw their pictures on: a 24-bit bottom-up DIB
// section, black at first, selected into a memory DC whose text has a
// transparent background; the brush and pen of their shapes; and the Arial
// text they write on it.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"

class TDrawSurface {
 public:
  TDrawSurface(int width, int height);
  TDrawSurface(const TDrawSurface&) = delete;
  TDrawSurface& operator=(const TDrawSurface&) = delete;

  // False when the section could not be made; drawing then changes nothing.
  bool Valid() const { return bitmap_.get() != 0; }
  HDC Dc() const { return dc_.get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels as a packed 24-bit DIB the caller frees; 0 when there are none.
  HGLOBAL PackedDib() const;

 private:
  int width_;
  int height_;
  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  std::optional<TSelection> selected_;
};

// A solid brush and a solid pen, selected into a DC while it lives.
class TFillAndEdge final {
 public:
  TFillAndEdge(HDC dc, COLORREF fill, COLORREF edge, int edgeWidth = 1)
      : brush_(CreateSolidBrush(fill)),
        brushSelected_(dc, brush_.get()),
        pen_(dc, edge, PS_SOLID, edgeWidth) {}

 private:
  TOwnedBrush brush_;
  TSelection brushSelected_;
  TScopedPen pen_;
};

// Writes text in Arial height pixels high; '&' stands as it is.
void DrawArialText(HDC dc, RECT box, std::u16string_view text, int height, bool bold, COLORREF color,
                   UINT format);
