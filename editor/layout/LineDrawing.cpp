/*
 * Paints laid-out lines one at a time and works out where each of their characters stands.
 * DrawLine runs back to front: page background, shading, text runs, bullet, then the paragraph's
 * frame, so a later step covers an earlier one. Painting, the position-to-x lookup and the
 * x-to-position lookup all go through Place, which keeps them in agreement. Place computes afresh
 * on each call from the fields the layout filled in; character widths come from the layout's own
 * table. The border functions need no layout, just a rectangle, styles and the pixel width of one
 * line unit.
 */
#include "editor/layout/LineDrawing.h"

#include <algorithm>
#include <cstring>

#include "editor/model/CharFormat.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"

namespace vxedit {

namespace {

constexpr COLORREF kShadowGrey = 0x808080;
constexpr WCHAR kLeaderChars[] = {0, u'.', u'-', u'_'};
// The order is that of the borders array: DrawParagraphBorders uses these values as indexes into
// it.
enum { kLeft, kTop, kRight, kBottom };

bool IsBreak(WCHAR c) { return c == 0 || c == kCR || c == kLF; }

// The bands of a line kind from the edge inwards, in line units: positive
// drawn, negative a gap; 0 in the first place marks the dotted line.
std::vector<int> BandsOf(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      return {kind};
    case 6:
      return {1, -1, 1};
    case 7:
      return {2, -1, 2};
    case 8:
      return {0};
    case 9:
      return {1, -1, 3};
    case 10:
      return {3, -1, 1};
    default:
      return {};
  }
}

// One side: `depth` runs inwards from the edge, `along` the edge's length.
void DrawSide(HDC dc, const RECT& rect, int side, const TBorderLine& line, int unit) {
  // The low four bits hold the line kind; the bits above tell plain sides from boxes and shadows
  // and play no part here.
  const std::vector<int> bands = BandsOf(line.Style & 0x0F);
  int depth = 0;
  // With unit 2, kind 9 (1, -1, 3) fills pixels 0 to 2 from the edge, leaves 2 to 4 empty and
  // fills 4 to 10. A gap still adds to the depth, which is why the skip comes after the sum.
  for (int band : bands) {
    const int from = depth * unit;
    const int width = (band == 0 ? 1 : std::abs(band)) * unit;
    depth += band == 0 ? 1 : std::abs(band);
    if (band < 0) continue;
    RECT r = rect;
    switch (side) {
      case kLeft:
        r = {rect.left + from, rect.top, rect.left + from + width, rect.bottom};
        break;
      case kTop:
        r = {rect.left, rect.top + from, rect.right, rect.top + from + width};
        break;
      case kRight:
        r = {rect.right - from - width, rect.top, rect.right - from, rect.bottom};
        break;
      default:
        r = {rect.left, rect.bottom - from - width, rect.right, rect.bottom - from};
        break;
    }
    if (band != 0) {
      FillBand(dc, r.left, r.top, r.right, r.bottom, line.Color);
      continue;
    }
    const bool vertical = side == kLeft || side == kRight;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    // Dots are one unit long with one unit between them; the last is cut at the end of the side so
    // that it can't stick out past the corner.
    for (int i = 0; i < length; i += 2 * unit) {
      if (vertical)
        FillBand(dc, r.left, r.top + i, r.right, std::min<int>(r.top + i + unit, r.bottom), line.Color);
      else
        FillBand(dc, r.left + i, r.top, std::min<int>(r.left + i + unit, r.right), r.bottom, line.Color);
    }
  }
}

}  // namespace

void FillBand(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Reads no further than capacity, as the stored name may fill its field without a NUL, and leaves
// the last place of lfFaceName for the terminator.
void SetLogFontFace(LOGFONTA& lf, const char* face, std::size_t capacity) {
  const std::size_t length = std::min(strnlen(face, capacity), sizeof lf.lfFaceName - 1);
  std::copy_n(face, length, lf.lfFaceName);
  lf.lfFaceName[length] = 0;
}

// Trailing spaces and breaks are passed over first, since widening them would not move any visible
// text: "a b  " counts 1. Text of spaces alone gives 0, and Place then spreads nothing.
int CountSpaces(const WCHAR* text, int count) {
  int last = count - 1;
  while (last >= 0 && (text[last] == u' ' || IsBreak(text[last]))) --last;
  return int(std::count(text, text + last + 1, u' '));
}

int LastTabIndex(const WCHAR* text, int count) {
  for (int i = count - 1; i >= 0; --i)
    if (text[i] == kTab) return i;
  return -1;
}

// The first character stands one width after the start and the last ends short of the end. From
// 100 to 130 with a width of 4 they stand at 104, 108 and so on up to 124. A width of 0 must
// return early, or the loop would not advance.
void DrawTabLeader(HDC dc, int from, int to, BYTE leader, int baseline) {
  if (leader == 0 || leader > 3) return;
  const WCHAR c = kLeaderChars[leader];
  SIZE size{};
  GetTextExtentPoint32W(dc, &c, 1, &size);
  const int w = size.cx;
  if (w <= 0) return;
  const UINT oldAlign = SetTextAlign(dc, TA_BASELINE);
  for (int x = from + w; x + w < to; x += w) TextOutW(dc, x, baseline, &c, 1);
  SetTextAlign(dc, oldAlign);
}

// Centres the bullet in the indent before the text. With the text at 100, an indent of 0.25 inch
// at 96 dpi (24 pixels) and a bullet 8 wide, the result is 100 - 8 - 8 = 84, leaving 8 pixels on
// both sides.
int BulletX(int textLeft, double indentInches, int dpiX, int bulletWidth) {
  return textLeft - (Nearest(indentInches * dpiX) - bulletWidth) / 2 - bulletWidth;
}

void DrawParagraphBorders(HDC dc, RECT rect, const std::array<TBorderLine, 4>& borders, int unit) {
  for (int side = kLeft; side <= kBottom; ++side) DrawSide(dc, rect, side, borders[std::size_t(side)], unit);
  // One side with a shadow style is enough to shadow the whole rectangle. The shadow lies outside
  // it, two units to the right and below, so the caller has to leave that room.
  const bool shadow =
      std::any_of(borders.begin(), borders.end(), [](const TBorderLine& b) { return (b.Style >> 4) == 2; });
  if (!shadow) return;
  const int band = 2 * unit;
  // With a top side the shadow starts one band lower, which gives the offset look. Without one
  // this is a continued piece of a frame, and the shadow runs on from the very top to join the
  // piece above.
  const int top = rect.top + (borders[kTop].Style >= kBoxStyle ? band : 0);
  FillBand(dc, rect.right, top, rect.right + band, rect.bottom + band, kShadowGrey);
  if (borders[kBottom].Style >= kBoxStyle)
    FillBand(dc, rect.left + band, rect.bottom, rect.right + band, rect.bottom + band, kShadowGrey);
}

void DrawBorderPreset(HDC dc, RECT rect, int preset, COLORREF color, int unit) {
  std::array<TBorderLine, 4> borders{};
  if (preset >= 1 && preset <= 8) {
    for (TBorderLine& b : borders) b.Style = BYTE(preset | kBoxStyle);
  } else if (preset == 9 || preset == 10) {
    // Kinds 9 and 10 are mirror images, thin outside and thick inside or the reverse. Swapping
    // them between left/top and right/bottom makes the frame look raised or sunken.
    const BYTE near = preset == 9 ? 9 : 10;
    const BYTE far = preset == 9 ? 10 : 9;
    borders[kLeft].Style = borders[kTop].Style = near;
    borders[kRight].Style = borders[kBottom].Style = far;
  } else {
    return;
  }
  for (TBorderLine& b : borders) b.Color = color;
  DrawParagraphBorders(dc, rect, borders, unit);
}

int TLineDrawing::CharWidth(HDC dc, LONG position) {
  const TEditorBuffer& buffer = layout_.Document().Buffer;
  const WCHAR c = buffer.Text[position];
  // For an embedded object the attribute byte is the object's id, not a font number, so it must
  // not reach the font lookup below.
  if (c == kObjectChar) {
    const TLayoutObjects* objects = layout_.Objects();
    return objects != nullptr ? objects->InlineSize(buffer.Attr[position]).OuterWidth : 0;
  }
  return layout_.CharWidth(dc, buffer.Attr[position] & kFontBits, c);
}

// Walks the line once, carrying x from character to character. X gets one entry more than there
// are visible characters, so the end of the line has a position too.
TPlacedLine TLineDrawing::Place(HDC dc, const TLayoutFields& f) {
  const TEditorBuffer& buffer = layout_.Document().Buffer;
  const WCHAR* text = buffer.Text + f.LineStart;
  const TParagraphFormat& format = *f.Format;
  TPlacedLine placed;
  int visible = 0;
  while (visible < f.CharCount && !IsBreak(text[visible])) ++visible;
  placed.Visible = visible;
  placed.X.assign(std::size_t(visible) + 1, 0);

  // What the committed width leaves free between the limits: centred lines start half of it
  // further right, right-aligned lines all of it.
  const int room = f.TextRight - f.TextLeft - f.Width;
  int x = f.TextLeft;
  if (f.Alignment == 1) x += room / 2;
  if (f.Alignment == 2) x += room;
  const int lastTab = LastTabIndex(text, visible);
  const bool lastOfParagraph = f.ParagraphEnd || f.TextEnd;
  int extra = 0, spaces = 0, spaceIndex = 0;
  // A justified line without tabs shares all the free room among its inner spaces. The paragraph's
  // last line is not stretched, and a line with tabs is dealt with at its last tab.
  if (f.Alignment == 3 && lastTab < 0 && !lastOfParagraph) {
    extra = room;
    spaces = CountSpaces(text, visible);
  }
  const auto segmentWidth = [&](int from) {
    int w = 0;
    for (int i = from; i < visible && text[i] != kTab; ++i) w += CharWidth(dc, f.LineStart + i);
    return w;
  };
  placed.X[0] = x;
  for (int i = 0; i < visible; ++i) {
    const WCHAR c = text[i];
    if (c != kTab) {
      int w = CharWidth(dc, f.LineStart + i);
      if (c == u' ' && spaceIndex < spaces) {
        // The difference of running totals spreads the rounding so that the shares add up exactly:
        // 10 pixels over 3 spaces give 3, 3 and 4.
        w += extra * (spaceIndex + 1) / spaces - extra * spaceIndex / spaces;
        ++spaceIndex;
      }
      x += w;
      placed.X[std::size_t(i) + 1] = x;
      continue;
    }
    // Stop positions count from kTabMargin, not from the line's own left limit, so the margin is
    // taken off for the search and added again for stopX.
    const TTabStop& stop =
        format.Tabs[std::size_t(TabStopAfter(x - kTabMargin, format.Tabs, layout_.DpiX()))];
    const int stopX = Nearest(stop.Position * layout_.DpiX()) + kTabMargin;
    // The text up to the next tab must be measured ahead, because a centred or right stop decides
    // where that text begins.
    const int segment = segmentWidth(i + 1);
    int segmentStart = stopX;
    // For a stop at 200 and a segment 60 wide, alignment 1 starts the text at 170, and 2 and 3
    // both at 140. Alignment 4 records a vertical bar at the stop and starts the text there, with
    // no leader.
    if (stop.Alignment == 1) segmentStart = stopX - segment / 2;
    if (stop.Alignment == 2 || stop.Alignment == 3) segmentStart = stopX - segment;
    if (stop.Alignment == 4)
      placed.Bars.push_back(stopX);
    else if (stop.Leader != 0)
      placed.Leaders.push_back({x, segmentStart, stop.Leader});
    // A tab ends any spreading begun before it. It starts again only after the last tab, and only
    // at a left stop, since elsewhere wider spaces would pull the segment off its stop.
    extra = spaces = spaceIndex = 0;
    if (f.Alignment == 3 && !lastOfParagraph && i == lastTab && stop.Alignment == 0) {
      spaces = CountSpaces(text + i + 1, visible - i - 1);
      // Held at 0 so that a segment already past the right limit is not squeezed.
      extra = std::max(0, f.TextRight - (segmentStart + segment));
    }
    x = segmentStart;
    placed.X[std::size_t(i) + 1] = x;
  }
  return placed;
}

int TLineDrawing::XOfPosition(HDC dc, const TLayoutFields& f, int n) { return Place(dc, f).XAt(n); }

// A character counts once its right edge is at or before x. With edges at 10, 18 and 26, x = 20
// gives 1, the character under the point. The result stays within 0 and Visible.
int TLineDrawing::PositionAtX(HDC dc, const TLayoutFields& f, int x) {
  const TPlacedLine placed = Place(dc, f);
  int n = 0;
  while (n < placed.Visible && placed.X[std::size_t(n) + 1] <= x) ++n;
  return n;
}

// The whole run is drawn with the attribute of its first character, so the caller must split the
// text wherever the attribute or the highlighting changes. A missing font item draws nothing.
void TLineDrawing::DrawRun(HDC dc, int x, int baseline, LONG start, int count, bool highlighted,
                           const TDrawOptions& options) {
  const TEditorBuffer& buffer = layout_.Document().Buffer;
  const BYTE attribute = buffer.Attr[start];
  const TFontItem* item = layout_.Document().Fonts.GetItem(attribute & kFontBits);
  if (item == nullptr) return;
  const TCharFormat& format = item->Format;
  const WCHAR* text = buffer.Text + start;
  const int unit = layout_.LineUnit();
  const TSelection selected(dc, item->Font);
  const int y = baseline + item->BaseShift;
  // The shadow goes first so that the text lies over it; its underline and strike-out take the
  // shadow's colour too.
  if (format.ShadowOffset != 0) {
    const int shift = format.ShadowOffset * unit;
    SetTextColor(dc, format.ShadowColor);
    DecoratedTextOutW(dc, x + shift, y + shift, text, count, WORD(format.UnderlineStyle), format.ShadowColor,
                      WORD(format.StrikeStyle), format.ShadowColor);
  }
  COLORREF color = highlighted ? options.HighlightColor : format.Color;
  WORD underline = WORD(format.UnderlineStyle);
  COLORREF underlineColor = format.UnderlineColor;
  // Marks show on screen only. Switch 0 replaces the run's own underline, switch 1 replaces the
  // text colour, even a highlighted one, and other values leave the run as it is.
  if ((attribute & kMarkBit) != 0 && !options.Printing) {
    if (options.MarkSwitch == 0) {
      underline = 13;
      underlineColor = options.MarkValue;
    } else if (options.MarkSwitch == 1) {
      color = options.MarkValue;
    }
  }
  SetTextColor(dc, color);
  DecoratedTextOutW(dc, x, y, text, count, underline, underlineColor, WORD(format.StrikeStyle),
                    format.StrikeColor);
}

void TLineDrawing::DrawRuns(HDC dc, int baseline, int lineTop, int lineBottom, const TLayoutFields& f,
                            const TDrawOptions& options) {
  const TEditorBuffer& buffer = layout_.Document().Buffer;
  const TPlacedLine placed = Place(dc, f);
  const WCHAR* text = buffer.Text;
  const BYTE* attr = buffer.Attr;
  const bool justified = f.Alignment == 3;
  // Transparent mode keeps the shading painted earlier visible behind the letters; baseline
  // alignment lets runs in different fonts share one y.
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE);
  const bool highlighting = options.HighlightFirst != options.HighlightLast && !options.Printing;
  const auto highlighted = [&](LONG p) {
    return highlighting && DWORD(p) >= options.HighlightFirst && DWORD(p) <= options.HighlightLast;
  };
  // Leaders and bars take their font and colour from the line's first character, not from the tab
  // that caused them.
  for (const TPlacedLine::Leader& leader : placed.Leaders) {
    const TSelection font(dc, layout_.FontHandle(attr[f.LineStart] & kFontBits));
    DrawTabLeader(dc, leader.From, leader.To, leader.Kind, baseline);
  }
  for (int bar : placed.Bars) {
    const TFontItem* item = layout_.Document().Fonts.GetItem(attr[f.LineStart] & kFontBits);
    FillBand(dc, bar, lineTop, bar + 1, lineBottom, item != nullptr ? item->Format.Color : 0);
  }
  int i = 0;
  while (i < placed.Visible) {
    const LONG p = f.LineStart + i;
    const WCHAR c = text[p];
    // A tab paints nothing itself: its leader is already drawn, and the next run starts from its
    // own entry in X.
    if (c == kTab) {
      ++i;
      continue;
    }
    if (c == kObjectChar) {
      if (const TLayoutObjects* objects = layout_.Objects())
        objects->DrawInline(dc, attr[p], placed.X[std::size_t(i)], baseline, options.Printing,
                            options.PictureMode);
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < placed.Visible) {
      const LONG q = f.LineStart + end;
      const WCHAR d = text[q];
      if (d == kTab || d == kObjectChar || attr[q] != attr[p] || highlighted(q) != highlighted(p)) break;
      // Text output knows nothing of the widened spaces, so a justified line starts a new run
      // after every space: "ab cd ef" is drawn as "ab ", "cd " and "ef", each at its placed x.
      if (justified && text[q - 1] == u' ') break;
      ++end;
    }
    DrawRun(dc, placed.X[std::size_t(i)], baseline, p, end - i, highlighted(p), options);
    i = end;
  }
  SetTextAlign(dc, TA_LEFT);
}

void TLineDrawing::DrawBullet(HDC dc, int baseline, const TLayoutFields& f) {
  const TBulletFormat& bullet = f.Format->Bullet;
  LOGFONTA lf{};
  // As high as the line, when it has no size of its own, but no larger than
  // the largest point size: line spacing can make a line very high.
  const int largest = Nearest(kMaxPointSize / 72.0 * layout_.DpiY());
  // A negative height asks GDI for the character height without internal leading: 12 points at 96
  // dpi give -16.
  lf.lfHeight = -(bullet.Size > 0 ? Nearest(bullet.Size / 72.0 * layout_.DpiY())
                                  : std::clamp(f.TextHeight, 0, largest));
  lf.lfCharSet = DEFAULT_CHARSET;
  SetLogFontFace(lf, bullet.FaceName, sizeof bullet.FaceName);
  // Declared before the selection and therefore destroyed after it; a GDI font must not be deleted
  // while selected into a DC.
  const TOwnedFont font(CreateFontIndirectA(&lf));
  const TSelection selected(dc, font.get());
  const char c = char(bullet.Character);
  SIZE size{};
  GetTextExtentPoint32A(dc, &c, 1, &size);
  // Before the line's own text left: beside a floating object the text, and
  // the bullet with it, stand right of the object.
  const int x = BulletX(f.TextLeft, bullet.Indent, layout_.DpiX(), size.cx);
  SetTextColor(dc, bullet.Color);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE);
  TextOutA(dc, x, baseline, &c, 1);
  SetTextAlign(dc, TA_LEFT);
}

// Draws this line's piece of the paragraph's frame. Left and right sides come with each line, the
// top only with the first and the bottom only with the last; between neighbours that share a frame
// both are dropped.
void TLineDrawing::DrawParagraphFrame(HDC dc, int top, int bottom, const TLayoutFields& f) {
  const TParagraphFormat& format = *f.Format;
  std::array<TBorderLine, 4> borders = format.Borders;
  const bool last = f.ParagraphEnd || f.TextEnd;
  if (f.SamePrev || !f.FirstLine) borders[kTop].Style = 0;
  if (f.SameNext || !last) borders[kBottom].Style = 0;
  const int dpiY = layout_.DpiY();
  RECT rect{f.ShadeLeft, top, f.ShadeRight, bottom};
  // Where the frame runs on into a neighbouring paragraph, the sides reach past this line by the
  // paragraph spacing, so that the pieces overlap.
  if (f.SameNext && last) rect.bottom += format.SpaceAfter * dpiY / 72;
  if (f.SamePrev && f.FirstLine) rect.top -= format.SpaceBefore * dpiY / 72;
  // AddParagraphRoom made the line two units higher for a box-style bottom side. Taking them off
  // again keeps the shadow, two units deep, within the line's own box.
  if (format.Borders[kBottom].Style > 15 && !f.SameNext && last) rect.bottom -= 2 * layout_.LineUnit();
  if (std::none_of(borders.begin(), borders.end(), HasBorder)) return;
  DrawParagraphBorders(dc, rect, borders, layout_.LineUnit());
}

// The y given is the line's top before Extra, the distance floating objects pushed it down; the
// box and the baseline are measured from below that gap.
void TLineDrawing::DrawLine(HDC dc, int y, const TLayoutFields& f, const TDrawOptions& options) {
  const TParagraphFormat& format = *f.Format;
  const int dpiY = layout_.DpiY();
  const int top = y + f.Extra;
  const int bottom = y + f.Extra + f.Height;
  const bool last = f.ParagraphEnd || f.TextEnd;
  int shadeTop = top, shadeBottom = bottom;
  // Space before and after stays unshaded, except towards a neighbour sharing the frame, where the
  // shading has to run through. 6 points at 96 dpi move the edge by 8 pixels.
  if (f.FirstLine && !f.SamePrev) shadeTop += format.SpaceBefore * dpiY / 72;
  if (last && !f.SameNext) shadeBottom -= format.SpaceAfter * dpiY / 72;
  // Starts at y rather than top, so the gap left by Extra is cleared as well, over the full page
  // width.
  if (options.ClearBackground && !options.Transparent && options.Background != 0) {
    const RECT page{f.PageLeft, y, f.PageRight, bottom};
    FillRect(dc, &page, options.Background);
  }
  // In transparent mode white shading counts as none, letting what lies behind show; otherwise
  // white is filled like any other colour.
  if (!(options.Transparent && format.Shading == 0xFFFFFF))
    FillBand(dc, f.ShadeLeft, shadeTop, f.ShadeRight, shadeBottom, format.Shading);
  const int baseline = top + f.Ascent;
  DrawRuns(dc, baseline, top, bottom, f, options);
  // An empty paragraph, whose first character is already a break, gets no bullet.
  if (f.FirstLine && format.Bullet.On != 0 && f.CharCount > 0 &&
      !IsBreak(layout_.Document().Buffer.Text[f.LineStart]))
    DrawBullet(dc, baseline, f);
  DrawParagraphFrame(dc, shadeTop, shadeBottom, f);
}

}  // namespace vxedit
