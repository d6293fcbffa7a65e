#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/dc/Canvas.h"
#include "platform/gdi/dc/Mapping.h"
#include "platform/gdi/dc/VectorTarget.h"
#include "platform/gdi/objects/Palettes.h"
#include "platform/text/TextLayout.h"

namespace {

// A quarter turn of text: string pixels (x right along the text, y down)
// to device pixels around the reference point.
struct Turn {
  int quarter = 0;  // counter-clockwise on screen

  POINT Map(int sx, int sy) const {
    switch (quarter) {
      case 1:
        return POINT{sy, -sx - 1};
      case 2:
        return POINT{-sx - 1, -sy - 1};
      case 3:
        return POINT{-sy - 1, sx};
      default:
        return POINT{sx, sy};
    }
  }
  POINT Unmap(int px, int py) const {
    switch (quarter) {
      case 1:
        return POINT{-py - 1, px};
      case 2:
        return POINT{-px - 1, -py - 1};
      case 3:
        return POINT{py, -px - 1};
      default:
        return POINT{px, py};
    }
  }
  // A string rectangle as a device rectangle around the reference point.
  RECT MapRect(const RECT& r, POINT ref) const {
    const POINT a = Map(r.left, r.top);
    const POINT b = Map(r.right - 1, r.bottom - 1);
    return RECT{std::min(a.x, b.x) + ref.x, std::min(a.y, b.y) + ref.y, std::max(a.x, b.x) + 1 + ref.x,
                std::max(a.y, b.y) + 1 + ref.y};
  }
  // A device rectangle around the reference point as a string rectangle.
  RECT UnmapRect(const RECT& r, POINT ref) const {
    const POINT a = Unmap(r.left - ref.x, r.top - ref.y);
    const POINT b = Unmap(r.right - 1 - ref.x, r.bottom - 1 - ref.y);
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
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
  POINT ref;                     // device
  const RECT* clip = nullptr;    // device, ETO_CLIPPED
  const RECT* opaque = nullptr;  // device, ETO_OPAQUE
  const INT* dx = nullptr;       // advances, device
};

class TextPainter final {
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

  // Nothing of a glyph wholly outside what the operation may touch is
  // drawn, and of a glyph too large to keep only the part inside is: the
  // rest would be rasterised to be thrown away.
  void DrawCharacter(RealizedFont& font, char32_t character, int penX, int baseline, std::uint32_t color) {
    const GlyphImage& box = font.Box(character);
    const RECT visible = VisiblePart(box, penX, baseline);
    if (IsRectEmpty(&visible)) return;
    const bool cut = visible.right - visible.left < box.width || visible.bottom - visible.top < box.height;
    if (cut && RealizedFont::TooLargeToKeep(box)) {
      DrawGlyph(font.GlyphPart(character, visible), penX, baseline, color);
    } else {
      DrawGlyph(font.Glyph(character), penX, baseline, color);
    }
  }

  void Glyphs(RealizedFont& font, const std::u32string& text, const std::vector<int>& advances, int startX,
              int baseline, std::uint32_t color) {
    std::int64_t penX = startX;
    for (std::size_t i = 0; i < text.size(); ++i) {
      DrawCharacter(font, text[i], HeldToStringReach(penX), baseline, color);
      penX += advances[i];
    }
  }

 private:
  // The part of a glyph's image, in its own pixels, inside the operation's
  // bounds and clip; empty when there is none.
  RECT VisiblePart(const GlyphImage& box, int penX, int baseline) const {
    const int x0 = penX + box.left;
    const int y0 = baseline - box.top;
    RECT device = turn_.MapRect(RECT{x0, y0, x0 + box.width, y0 + box.height}, job_.ref);
    const RECT bounds = canvas_.DeviceBounds();
    if (box.width <= 0 || box.height <= 0 || !IntersectRect(&device, &device, &bounds)) return RECT{};
    if (job_.clip != nullptr && !IntersectRect(&device, &device, job_.clip)) return RECT{};
    RECT part = turn_.UnmapRect(device, job_.ref);
    OffsetRect(&part, -x0, -y0);
    return part;
  }

  void DrawGlyph(const GlyphImage& g, int penX, int baseline, std::uint32_t color) {
    if (g.width == 0 || g.height == 0) return;
    const int x0 = penX + g.left;
    const int y0 = baseline - g.top;
    RECT device = turn_.MapRect(RECT{x0, y0, x0 + g.width, y0 + g.height}, job_.ref);
    if (job_.clip != nullptr && !IntersectRect(&device, &device, job_.clip)) return;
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

  const TextJob& job_;
  Turn turn_;
  Canvas canvas_;
};

// A string on a vector device: boxes as filled outlines, glyphs as text in
// the faces the font measured them with, runs split where the face changes.
class VectorTextPainter final {
 public:
  VectorTextPainter(VectorTarget& target, const DcObject& dc, const TextJob& job, Turn turn)
      : target_(target), dc_(dc), job_(job), turn_(turn), codes_(CodesOfFont(dc)) {}

  void Fill(const RECT& device, std::uint32_t color) {
    RECT r = device;
    if (job_.clip != nullptr && !IntersectRect(&r, &r, job_.clip)) return;
    VectorPath path;
    path.RoundBox(r.left, r.top, r.right, r.bottom, 0, 0);
    target_.Fill(dc_, path, color, false);
  }

  void FillString(const RECT& stringRect, std::uint32_t color) {
    if (stringRect.right > stringRect.left && stringRect.bottom > stringRect.top)
      Fill(turn_.MapRect(stringRect, job_.ref), color);
  }

  void Glyphs(RealizedFont& font, const std::u32string& text, const std::vector<int>& advances, int startX,
              int baseline, std::uint32_t color) {
    VectorGlyphRun run;
    std::int64_t reach = startX;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int penX = HeldToStringReach(reach);
      unsigned index = 0;
      const VectorFont* face = font.Outline(text[i], index);
      if (face == nullptr) {
        DrawImage(font.Glyph(text[i]), penX, baseline, color);
      } else if (text[i] > U' ') {
        if (!run.glyphs.empty() && face != runFace_) Flush(run);
        if (run.glyphs.empty()) Start(run, *face, penX, baseline, color);
        runFace_ = face;
        // A reader copies what the page shows: a symbol face's code reads
        // as the character its table draws.
        run.glyphs.push_back(
            VectorGlyph{index, FaceCodeToUnicode(codes_, text[i]), double(penX - runStart_)});
      }
      reach += advances[i];
    }
    Flush(run);
  }

 private:
  void Start(VectorGlyphRun& run, const VectorFont& face, int penX, int baseline, std::uint32_t color) {
    run.font = face;
    run.color = color;
    run.quarterTurns = turn_.quarter;
    const POINT origin = turn_.Map(penX, baseline);
    run.x = job_.ref.x + origin.x;
    run.y = job_.ref.y + origin.y;
    run.clipped = job_.clip != nullptr;
    if (run.clipped) run.clip = *job_.clip;
    runStart_ = penX;
  }

  void Flush(VectorGlyphRun& run) {
    if (!run.glyphs.empty()) target_.Glyphs(dc_, run);
    run.glyphs.clear();
  }

  // A glyph of a font without outlines: its image as a picture in the
  // text's colour.
  void DrawImage(const GlyphImage& g, int penX, int baseline, std::uint32_t color) {
    if (g.width == 0 || g.height == 0 || turn_.quarter != 0) return;
    std::vector<std::uint32_t> pixels(g.coverage.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (std::uint32_t(g.coverage[i]) << 24) | color;
    const int x0 = job_.ref.x + penX + g.left;
    const int y0 = job_.ref.y + baseline - g.top;
    target_.Picture(dc_, VectorPicture{g.width, g.height, pixels.data(), true},
                    RECT{x0, y0, x0 + g.width, y0 + g.height});
  }

  VectorTarget& target_;
  const DcObject& dc_;
  const TextJob& job_;
  Turn turn_;
  FaceCodes codes_;
  int runStart_ = 0;
  const VectorFont* runFace_ = nullptr;  // the realised font's own description of the run's face
};

// The string's background, glyphs and lines, on pixels or vectors alike.
template <typename Painter>
void PaintString(Painter& painter, const DcObject& dc, RealizedFont& font, const std::u32string& text,
                 const std::vector<int>& advances, const TextJob& job, int startX, int baseline, int width) {
  const FontMetrics& m = font.Metrics();
  const std::uint32_t background = ResolveColor(dc, dc.state.bkColor);
  const std::uint32_t color = ResolveColor(dc, dc.state.textColor);
  if (job.opaque != nullptr) painter.Fill(*job.opaque, background);
  if (dc.state.bkMode == OPAQUE)
    painter.FillString(RECT{startX, baseline - m.ascent, startX + width, baseline + m.descent}, background);
  painter.Glyphs(font, text, advances, startX, baseline, color);
  const LOGFONTW& lf = font.LogFont();
  if (lf.lfUnderline) {
    const int top = baseline - m.underlinePosition;
    painter.FillString(RECT{startX, top, startX + width, top + m.underlineSize}, color);
  }
  if (lf.lfStrikeOut) {
    const int top = baseline - m.strikeoutPosition;
    painter.FillString(RECT{startX, top, startX + width, top + m.strikeoutSize}, color);
  }
}

// Draws a string with the DC's font, colours and alignment; returns its
// advance in device pixels.
int PaintText(DcObject& dc, const std::u32string& text, const TextJob& job) {
  const std::shared_ptr<RealizedFont> held = FontForDc(dc);
  RealizedFont& font = *held;
  const FontMetrics& m = font.Metrics();
  std::vector<int> advances =
      job.dx != nullptr ? std::vector<int>(job.dx, job.dx + text.size()) : Advances(dc, font, text);
  std::int64_t sum = 0;
  for (int advance : advances) sum += advance;
  // A string reaches no further than a string may: positions below stay
  // within int however many huge advances it has.
  const int width = HeldToStringReach(sum);
  const UINT align = dc.state.textAlign;
  int startX = 0;
  if ((align & TA_CENTER) == TA_CENTER) {
    startX = -width / 2;
  } else if (align & TA_RIGHT) {
    startX = -width;
  }
  int baseline = m.ascent;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    baseline = 0;
  } else if (align & TA_BOTTOM) {
    baseline = -m.descent;
  }
  // Realised fonts are shared across escapements; the DC's own font says
  // which way this string turns.
  const Turn turn = TurnOf(CurrentLogFont(dc).lfEscapement);
  // What the string may touch: its cell, its glyphs' boxes and its lines.
  // A packed bitmap converts only that much of itself, which for a glyph
  // far off the target is nothing.
  RECT touched{startX, baseline - m.ascent, startX + width, baseline + m.descent};
  const auto touch = [&touched](const RECT& r) {
    if (r.right > r.left && r.bottom > r.top) UnionRect(&touched, &touched, &r);
  };
  std::int64_t glyphX = startX;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const GlyphImage& box = font.Box(text[i]);
    const int x0 = HeldToStringReach(glyphX) + box.left;
    touch(RECT{x0, baseline - box.top, x0 + box.width, baseline - box.top + box.height});
    glyphX += advances[i];
  }
  const int underline = baseline - m.underlinePosition;
  touch(RECT{startX, underline, startX + width, underline + m.underlineSize});
  const int strikeout = baseline - m.strikeoutPosition;
  touch(RECT{startX, strikeout, startX + width, strikeout + m.strikeoutSize});
  RECT bounds = turn.MapRect(touched, job.ref);
  if (job.opaque != nullptr) UnionRect(&bounds, &bounds, job.opaque);
  if (VectorTarget* vectors = VectorTargetOf(dc)) {
    VectorTextPainter painter(*vectors, dc, job, turn);
    PaintString(painter, dc, font, text, advances, job, startX, baseline, width);
    return width;
  }
  TextPainter painter(dc, job, turn, bounds);
  if (painter.Drawable()) PaintString(painter, dc, font, text, advances, job, startX, baseline, width);
  return width;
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
