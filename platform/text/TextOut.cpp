#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/dc/Canvas.h"
#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/objects/Palettes.h"
#include "platform/text/TextLayout.h"

namespace {

// A quarter turn of text: string pixels (x right along the text, y down)
// to device pixels around the reference point.
struct Turn {
  int quarter = 0;  // counter-clockwise on screen

  POINT Map(int sx, int sy) const {
    switch (quarter) {
      case 1: return POINT{sy, -sx - 1};
      case 2: return POINT{-sx - 1, -sy - 1};
      case 3: return POINT{-sy - 1, sx};
      default: return POINT{sx, sy};
    }
  }
  POINT Unmap(int px, int py) const {
    switch (quarter) {
      case 1: return POINT{-py - 1, px};
      case 2: return POINT{-px - 1, -py - 1};
      case 3: return POINT{py, -px - 1};
      default: return POINT{px, py};
    }
  }
  // A string rectangle as a device rectangle around the reference point.
  RECT MapRect(const RECT& r, POINT ref) const {
    const POINT a = Map(r.left, r.top);
    const POINT b = Map(r.right - 1, r.bottom - 1);
    return RECT{std::min(a.x, b.x) + ref.x, std::min(a.y, b.y) + ref.y, std::max(a.x, b.x) + 1 + ref.x,
                std::max(a.y, b.y) + 1 + ref.y};
  }
};

// Escapement in tenths of a degree, rounded to the nearest quarter turn.
Turn TurnOf(LONG escapement) {
  const int tenths = ((escapement % 3600) + 3600) % 3600;
  return Turn{((tenths + 450) / 900) % 4};
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t color, int coverage) {
  if (coverage >= 255) return color;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = int((dst >> shift) & 0xFF);
    const int c = int((color >> shift) & 0xFF);
    out |= std::uint32_t(d + ((c - d) * coverage + 127) / 255) << shift;
  }
  return out;
}

struct TextJob {
  POINT ref;                // device
  const RECT* clip = nullptr;    // device, ETO_CLIPPED
  const RECT* opaque = nullptr;  // device, ETO_OPAQUE
  const INT* dx = nullptr;       // advances, device
};

class TextPainter {
 public:
  TextPainter(DcObject& dc, const TextJob& job, Turn turn, const RECT& bounds)
      : job_(job), turn_(turn), canvas_(dc, bounds) {}

  bool Drawable() const { return canvas_.Drawable(); }

  void Fill(const RECT& device, std::uint32_t color) {
    RECT r = device;
    if (job_.clip != nullptr && !IntersectRect(&r, &r, job_.clip)) return;
    canvas_.FillRect(r, Paint::Solid(color), R2_COPYPEN);
  }

  void FillString(const RECT& stringRect, std::uint32_t color) {
    if (stringRect.right > stringRect.left && stringRect.bottom > stringRect.top)
      Fill(turn_.MapRect(stringRect, job_.ref), color);
  }

  // Whether a glyph of this box at the pen touches what the text may
  // change: a huge glyph far off is not drawn at all.
  bool Shows(const GlyphImage& box, int penX, int baseline) const {
    RECT device;
    const RECT bounds = canvas_.DeviceBounds();
    return box.width != 0 && box.height != 0 && VisibleRect(box, penX, baseline, device) &&
           IntersectRect(&device, &device, &bounds);
  }

  void DrawGlyph(const GlyphImage& g, int penX, int baseline, std::uint32_t color) {
    RECT device;
    if (g.width == 0 || g.height == 0 || !VisibleRect(g, penX, baseline, device)) return;
    const int x0 = penX + g.left;
    const int y0 = baseline - g.top;
    const POINT origin = canvas_.Origin();
    canvas_.ForEachPiece(device, [&](const RECT& part) {
      for (int sy = part.top; sy < part.bottom; ++sy) {
        std::uint32_t* pixel = canvas_.At(part.left, sy);
        for (int sx = part.left; sx < part.right; ++sx, ++pixel) {
          const POINT s = turn_.Unmap(sx - origin.x - job_.ref.x, sy - origin.y - job_.ref.y);
          const int gx = s.x - x0;
          const int gy = s.y - y0;
          if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) continue;
          const int coverage = g.coverage[std::size_t(gy) * std::size_t(g.width) + std::size_t(gx)];
          if (coverage != 0) *pixel = Blend(*pixel, color, coverage);
        }
      }
    });
  }

 private:
  // The glyph's device rectangle, cut to the job's clip; false when the
  // clip leaves nothing.
  bool VisibleRect(const GlyphImage& g, int penX, int baseline, RECT& device) const {
    const int x0 = penX + g.left;
    const int y0 = baseline - g.top;
    device = turn_.MapRect(RECT{x0, y0, x0 + g.width, y0 + g.height}, job_.ref);
    return job_.clip == nullptr || IntersectRect(&device, &device, job_.clip);
  }

  const TextJob& job_;
  Turn turn_;
  Canvas canvas_;
};

// Draws a string with the DC's font, colours and alignment; returns its
// advance in device pixels.
int PaintText(DcObject& dc, const std::u32string& text, const TextJob& job) {
  const std::shared_ptr<RealizedFont> held = FontForDc(dc);
  RealizedFont& font = *held;
  const FontMetrics& m = font.Metrics();
  std::vector<int> advances =
      job.dx != nullptr ? std::vector<int>(job.dx, job.dx + text.size()) : Advances(dc, font, text);
  std::int64_t width = 0;
  for (int advance : advances) width += advance;
  const UINT align = dc.state.textAlign;
  std::int64_t startX = 0;
  if ((align & TA_CENTER) == TA_CENTER) {
    startX = -width / 2;
  } else if (align & TA_RIGHT) {
    startX = -width;
  }
  std::int64_t baseline = m.ascent;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    baseline = 0;
  } else if (align & TA_BOTTOM) {
    baseline = -m.descent;
  }
  const auto stringRect = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return RECT{HeldToStringReach(left), HeldToStringReach(top), HeldToStringReach(right), HeldToStringReach(bottom)};
  };
  // Realised fonts are shared across escapements; the DC's own font says
  // which way this string turns.
  const Turn turn = TurnOf(CurrentLogFont(dc).lfEscapement);
  const std::int64_t margin = std::int64_t(m.height) + m.maxCharWidth;
  RECT bounds = turn.MapRect(stringRect(startX - margin, baseline - m.ascent - margin, startX + width + margin,
                                        baseline + m.descent + margin),
                             job.ref);
  if (job.opaque != nullptr) UnionRect(&bounds, &bounds, job.opaque);
  TextPainter painter(dc, job, turn, bounds);
  if (!painter.Drawable()) return HeldToStringReach(width);
  const std::uint32_t background = ResolveColor(dc, dc.state.bkColor);
  const std::uint32_t color = ResolveColor(dc, dc.state.textColor);
  if (job.opaque != nullptr) painter.Fill(*job.opaque, background);
  if (dc.state.bkMode == OPAQUE)
    painter.FillString(stringRect(startX, baseline - m.ascent, startX + width, baseline + m.descent), background);
  std::int64_t penX = startX;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (painter.Shows(font.Box(text[i]), HeldToStringReach(penX), HeldToStringReach(baseline)))
      painter.DrawGlyph(font.Glyph(text[i]), HeldToStringReach(penX), HeldToStringReach(baseline), color);
    penX += advances[i];
  }
  const LOGFONTW& lf = font.LogFont();
  if (lf.lfUnderline) {
    const std::int64_t top = baseline - m.underlinePosition;
    painter.FillString(stringRect(startX, top, startX + width, top + m.underlineSize), color);
  }
  if (lf.lfStrikeOut) {
    const std::int64_t top = baseline - m.strikeoutPosition;
    painter.FillString(stringRect(startX, top, startX + width, top + m.strikeoutSize), color);
  }
  return HeldToStringReach(width);
}

BOOL Output(HDC dc, int x, int y, UINT options, const RECT* rect, const std::u32string& text, const INT* dx) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const bool updateCp = (d->state.textAlign & TA_UPDATECP) != 0;
  const POINT logical = updateCp ? d->state.position : POINT{x, y};
  TextJob job;
  job.ref = ToDevice(d->state, logical);
  RECT deviceRect{};
  if (rect != nullptr && (options & (ETO_CLIPPED | ETO_OPAQUE)) != 0) {
    deviceRect = ToDeviceRect(d->state, *rect);
    if (options & ETO_CLIPPED) job.clip = &deviceRect;
    if (options & ETO_OPAQUE) job.opaque = &deviceRect;
  }
  std::vector<INT> deviceDx;
  if (dx != nullptr) {
    for (std::size_t i = 0; i < text.size(); ++i) deviceDx.push_back(DeviceWidth(d->state, dx[i]));
    job.dx = deviceDx.data();
  }
  const int width = PaintText(*d, text, job);
  if (updateCp) {
    const int advance = std::abs(ToLogical(d->state, POINT{width, 0}).x - ToLogical(d->state, POINT{0, 0}).x);
    const UINT horizontal = d->state.textAlign & TA_CENTER;
    if (horizontal == TA_LEFT) d->state.position.x += advance;
    if (horizontal == TA_RIGHT) d->state.position.x -= advance;
  }
  return TRUE;
}

}  // namespace

UINT SetTextAlign(HDC dc, UINT align) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return GDI_ERROR;
  const UINT previous = d->state.textAlign;
  d->state.textAlign = align;
  return previous;
}

UINT GetTextAlign(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d == nullptr ? GDI_ERROR : d->state.textAlign;
}

BOOL TextOutW(HDC dc, int x, int y, const WCHAR* text, int count) {
  if (count < 0 || (text == nullptr && count > 0)) return FALSE;
  return Output(dc, x, y, 0, nullptr, CodePoints(text, count), nullptr);
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
  if (count < 0 || (text == nullptr && count > 0)) return FALSE;
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  return Output(dc, x, y, 0, nullptr, CodePoints(*d, text, count), nullptr);
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const INT* dx) {
  if (text == nullptr && count > 0) return FALSE;
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  return Output(dc, x, y, options, rect, CodePoints(*d, text, int(count)), dx);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text, UINT count,
                 const INT* dx) {
  if (text == nullptr && count > 0) return FALSE;
  const std::u32string points = CodePoints(text, int(count));
  // Per-character advances are given per UTF-16 unit; surrogate pairs keep the first.
  if (dx != nullptr && points.size() != count) dx = nullptr;
  return Output(dc, x, y, options, rect, points, dx);
}
