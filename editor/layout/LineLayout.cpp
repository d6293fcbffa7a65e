#include "editor/layout/LineLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/drawing/Selection.h"
#include "platform/text/Text.h"

namespace vxedit {

namespace {

bool HasBox(const TParagraphFormat& format) {
  return std::any_of(format.Borders.begin(), format.Borders.end(),
                     [](const TBorderLine& b) { return b.Style >= kBoxStyle; });
}
enum { kLeftSide, kTopSide, kRightSide, kBottomSide };

// The room a bulleted first line keeps for its bullet before its text: the
// bullet's indent and the margin, as beside the page's own left edge.
int BulletRoom(const TLayoutFields& f, int dpiX) {
  if (!f.FirstLine || f.Format == nullptr || f.Format->Bullet.On == 0) return 0;
  return Nearest(f.Format->Bullet.Indent * dpiX) + kTabMargin;
}

}  // namespace

int Nearest(double value) {
  // Saturated well inside an int, so that a few such pixels add up safely.
  constexpr double kFar = 1 << 24;
  return std::isnan(value) ? 0 : int(std::nearbyint(std::clamp(value, -kFar, kFar)));
}

bool IsCJK(WCHAR c) { return c >= 0x3000 && c <= 0xFA2D; }

int TabStopAfter(int x, const TTabStops& stops, int dpiX) {
  for (int i = 0; i < kTabStopCount - 1; ++i)
    if (stops[std::size_t(i)].Position * dpiX > x) return i;
  return kTabStopCount - 1;
}

int UnderlineRoom(HDC dc, int underlineStyle) {
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  OUTLINETEXTMETRICW otm;
  int size = 0;
  int position = 0;
  if (GetOutlineTextMetricsW(dc, sizeof otm, &otm) != 0) {
    size = otm.otmsUnderscoreSize;
    position = otm.otmsUnderscorePosition;
  } else {
    size = std::max<int>(1, tm.tmHeight / (tm.tmWeight >= 700 ? 10 : 11));
    position = size;
  }
  const int half = std::max(size / 2, 1);
  int band = 0;
  switch (underlineStyle) {
    case 1:
    case 5:
    case 7:
    case 9:
    case 11:
    case 13:
      band = size;
      break;
    case 3:
    case 14:
      band = half + 2 * size;
      break;
    case 4:
      band = 3 * half;
      break;
    default:
      break;
  }
  return std::max<int>(tm.tmHeight + tm.tmExternalLeading, band + std::abs(position) + tm.tmAscent);
}

TLineLayout::TLineLayout(TDocumentModel& document) : document_(document) {}

void TLineLayout::Invalidate() {
  widths_.clear();
  metrics_.clear();
}

HFONT TLineLayout::FontHandle(int font) const {
  const TFontItem* item = document_.Fonts.GetItem(font);
  return item != nullptr ? item->Font : 0;
}

const TLineLayout::FontMetrics& TLineLayout::Metrics(HDC dc, int font) {
  if (std::size_t(font) >= metrics_.size()) metrics_.resize(std::size_t(font) + 1);
  FontMetrics& m = metrics_[std::size_t(font)];
  if (m.Known) return m;
  const TSelection selected(dc, FontHandle(font));
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  const TFontItem* item = document_.Fonts.GetItem(font);
  const TCharFormat format = item != nullptr ? item->Format : TCharFormat{};
  m.Ascent = tm.tmAscent;
  m.Descent = tm.tmDescent;
  m.Room = UnderlineRoom(dc, format.UnderlineStyle) + format.ShadowOffset * LineUnit();
  m.Known = true;
  return m;
}

int TLineLayout::CharWidth(HDC dc, int font, WCHAR c) {
  if (std::size_t(font) >= widths_.size()) widths_.resize(std::size_t(font) + 1);
  auto& table = widths_[std::size_t(font)];
  if (!table) {
    table.reset(new SHORT[65536]);
    std::fill_n(table.get(), 65536, SHORT(-1));
  }
  SHORT& w = table[c];
  if (w < 0) {
    const TSelection selected(dc, FontHandle(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, &c, 1, &extent);
    w = SHORT(extent.cx);
  }
  return w;
}

void TLineLayout::PrepareLine(LONG start, TLayoutFields& f) {
  const TEditorBuffer& buffer = document_.Buffer;
  f.LineStart = start;
  f.FirstLine = start == 0 || buffer.CharAt(DWORD(start - 1)) == kLF;
  if (f.FirstLine || f.Format == nullptr) {
    TEditorParagraphs& paragraphs = document_.Paragraphs;
    const DWORD paraStart = paragraphs.ParagraphStart(DWORD(start));
    const TParagraphFormat& format = paragraphs.ItemAt(paraStart)->Format;
    f.Format = &format;
    f.Alignment = paragraphs.AlignmentAt(paraStart) & kAlignmentBits;
    f.SamePrev = f.SameNext = false;
    if (HasBox(format)) {
      const DWORD end = paragraphs.ParagraphEnd(paraStart);
      if (paraStart >= 2) f.SamePrev = SameFrame(&paragraphs.ItemAt(paraStart - 2)->Format, &format);
      if (end < buffer.TextLength()) f.SameNext = SameFrame(&format, &paragraphs.ItemAt(end)->Format);
    }
    const int left = f.PageLeft + Nearest(format.LeftIndent * DpiX());
    const int first = Nearest(format.FirstIndent * DpiX());
    int right = f.PageRight - Nearest(format.RightIndent * DpiX());
    f.ShadeLeft = left + std::min(first, 0);
    f.ShadeRight = right;
    const bool bulletInIndent = format.Bullet.On != 0 && format.Bullet.InIndent != 0;
    f.FirstLeft = left + (bulletInIndent ? 0 : first) + kTabMargin;
    f.ContinueLeft = left + kTabMargin;
    right -= kTabMargin;
    const int borderRoom = 2 * DpiY() / 72;
    if (HasBorder(format.Borders[kLeftSide])) {
      f.FirstLeft += borderRoom;
      f.ContinueLeft += borderRoom;
    }
    if (HasBorder(format.Borders[kRightSide])) right -= borderRoom;
    f.RightLimit = right;
  }
  f.TextLeft = f.FirstLine ? f.FirstLeft : f.ContinueLeft;
  f.TextRight = f.RightLimit;
}

int TLineLayout::ApplySpacing(const TLayoutFields& f, int height, int& ascent) const {
  const TParagraphFormat& format = *f.Format;
  const int value = format.LineSpacing;
  switch (format.LineSpacingMode) {
    case 1:
      height += height / 2;
      ascent += ascent / 2;
      break;
    case 2:
      height *= 2;
      ascent *= 2;
      break;
    case 3:
      height = std::max(height, value * DpiY() / 72);
      break;
    case 4: {
      const int exact = value * DpiY() / 72;
      if (height > 0) ascent = Nearest(double(ascent) * exact / height);
      height = exact;
      break;
    }
    case 5:
      height *= value;
      ascent *= value;
      break;
    default:
      break;
  }
  return height;
}

int TLineLayout::MeasureLine(HDC dc, LONG s, TLayoutFields& f) {
  const TEditorBuffer& buffer = document_.Buffer;
  const WCHAR* text = buffer.Text;
  const BYTE* attr = buffer.Attr;
  const TParagraphFormat& format = *f.Format;
  int avail = f.TextRight - f.TextLeft;
  if (DpiX() / 4 >= avail) avail = DpiX() / 4;

  int committed = 0, pending = 0;
  LONG lineEnd = s;
  int height = 0, ascent = 0;
  int maxAscent = 0, maxDescent = 0, maxRoom = 0;
  bool noWidth = false;
  f.ParagraphEnd = f.TextEnd = false;
  const auto commit = [&] {
    committed += pending;
    pending = 0;
    height = std::max(maxRoom, maxAscent + maxDescent);
    ascent = maxAscent;
  };
  for (LONG pos = s; committed < avail; ++pos) {
    const WCHAR c = text[pos];
    if (c == 0 || c == kCR || c == kLF) {
      if (committed + pending <= avail) {
        commit();
        lineEnd = pos;
        if (c == 0) {
          f.TextEnd = f.ParagraphEnd = true;
        } else {
          // The CR LF pair belongs to the line; a lone break character too.
          lineEnd += c == kCR && text[pos + 1] == kLF ? 2 : 1;
          f.ParagraphEnd = true;
        }
      } else {
        lineEnd += 1;
      }
      break;
    }
    int w = 0;
    if (c == kObjectChar) {
      const TInlineSize size = objects_ != nullptr ? objects_->InlineSize(attr[pos]) : TInlineSize{};
      w = size.OuterWidth;
      maxAscent = std::max(maxAscent, size.OuterHeight);
      maxDescent = std::max(maxDescent, size.Descent);
      maxRoom = std::max(maxRoom, size.OuterHeight + size.Descent);
    } else if (c != kTab) {
      const int font = attr[pos] & kFontBits;
      const FontMetrics& m = Metrics(dc, font);
      maxAscent = std::max(maxAscent, m.Ascent);
      maxDescent = std::max(maxDescent, m.Descent);
      maxRoom = std::max(maxRoom, m.Room);
      w = CharWidth(dc, font, c);
    }
    if (c != kTab && !noWidth) {
      if (committed == 0 && pending + w > avail) {
        // A first word wider than the line is cut; one character stays.
        commit();
        lineEnd = std::max(pos, s + 1);
        if (pos == s) committed = w;
        break;
      }
      pending += w;
    }
    const bool cjk = IsCJK(c);
    if (c == L' ' || c == kTab || cjk) {
      if (committed + pending < avail) {
        commit();
        lineEnd = cjk ? pos + 1 : pos;
      } else {
        if (!cjk) lineEnd += 1;
        break;
      }
    }
    if (c == kTab) {
      const int x = committed + f.TextLeft - kTabMargin;
      const TTabStop& stop = format.Tabs[std::size_t(TabStopAfter(x, format.Tabs, DpiX()))];
      committed = Nearest(stop.Position * DpiX()) + kTabMargin;
      noWidth = stop.Alignment == 2 || stop.Alignment == 3;
      if (committed >= avail) {
        lineEnd = pos + 1;
        break;
      }
    }
  }
  f.Width = committed;
  f.CharCount = int(lineEnd - s) + (text[lineEnd] == L' ' ? 1 : 0);
  if (f.CharCount == 0 && !f.TextEnd) f.CharCount = 1;
  if (f.CharCount == 0 || height == 0) height = Nearest(10.0 * DpiY() / 72);

  height = ApplySpacing(f, height, ascent);
  f.TextHeight = height;
  if (f.FirstLine) {
    if (HasBorder(format.Borders[kTopSide]) && !f.SamePrev) {
      const int room = Nearest(format.Borders[kTopSide].Distance * DpiY()) / 72;
      height += room;
      ascent += room;
    }
    const int before = format.SpaceBefore * DpiY() / 72;
    height += before;
    ascent += before;
  }
  if (f.ParagraphEnd) {
    const TBorderLine& bottom = format.Borders[kBottomSide];
    if (HasBorder(bottom) && !f.SameNext) {
      height += Nearest(bottom.Distance * DpiY()) / 72;
      if (bottom.Style >= kBoxStyle) height += 2 * LineUnit();
    }
    height += format.SpaceAfter * DpiY() / 72;
  }
  f.Height = height;
  f.Ascent = ascent;
  return height;
}

int TLineLayout::LayoutLineAround(HDC dc, int y, LONG start, TLayoutFields& f) {
  int height = MeasureLine(dc, start, f);
  f.Extra = 0;
  if (objects_ == nullptr) return height;
  const int leastWidth = Nearest(0.5 * DpiX());
  // An object on the left takes the place of the page's left edge, so a
  // bullet stands between the object and the line's text, not under it.
  const int bulletRoom = BulletRoom(f, DpiX());
  bool changed = false;
  for (const TFloatingBand& band : objects_->FloatingBands()) {
    const int top = y + f.Extra;
    if (band.Top >= top + height || band.Top + band.OuterHeight <= top) continue;
    if (band.RightSide)
      f.TextRight = std::min(f.TextRight, f.PageRight - band.OuterWidth);
    else
      f.TextLeft = std::max(f.TextLeft, f.PageLeft + band.OuterWidth + bulletRoom);
    if (f.TextRight - f.TextLeft < leastWidth) {
      f.Extra = band.Top + band.OuterHeight - y;
      f.TextLeft = f.FirstLine ? f.FirstLeft : f.ContinueLeft;
      f.TextRight = f.RightLimit;
    }
    changed = true;
  }
  if (changed) {
    const int extra = f.Extra;
    height = MeasureLine(dc, start, f);
    f.Extra = extra;
  }
  return height;
}

TLineItem TLineLayout::MakeItem(const TLayoutFields& f) const {
  TLineItem item;
  item.Start = f.LineStart;
  item.Width = SHORT(f.Width);
  item.Height = SHORT(f.Height);
  item.TextLeft = SHORT(f.TextLeft);
  item.TextRight = SHORT(f.TextRight);
  item.Extra = SHORT(f.Extra);
  item.TextHeight = SHORT(f.TextHeight);
  item.Ascent = SHORT(f.Ascent);
  return item;
}

void TLineLayout::LayoutLineAt(HDC dc, int y, LONG start, TLayoutFields& f) {
  PrepareLine(start, f);
  LayoutLineAround(dc, y, start, f);
  if (objects_ == nullptr) return;
  // A floating object anchored in this line as it comes out without it
  // now stands beside it, and stays there when the line narrowed for it
  // no longer holds the anchor; the end of the text belongs to the last
  // line.
  if (objects_->PlaceAnchored(start, f.CharCount + (f.TextEnd ? 1 : 0), y)) {
    PrepareLine(start, f);
    LayoutLineAround(dc, y, start, f);
  }
}

void TLineLayout::KeepBands() {
  laidBands_.clear();
  if (objects_ != nullptr) laidBands_ = objects_->FloatingBands();
}

bool TLineLayout::FloatReaches(int y) const {
  const auto reaches = [y](const TFloatingBand& band) {
    return band.Top <= y && y < band.Top + band.OuterHeight;
  };
  if (std::any_of(laidBands_.begin(), laidBands_.end(), reaches)) return true;
  if (objects_ == nullptr) return false;
  const std::vector<TFloatingBand> bands = objects_->FloatingBands();
  return std::any_of(bands.begin(), bands.end(), reaches);
}

void TLineLayout::LayoutAll(HDC dc, int pageLeft, int pageRight, TEditorLines& lines) {
  lines.Items.clear();
  TLayoutFields f;
  f.PageLeft = pageLeft;
  f.PageRight = pageRight;
  LONG start = 0;
  int y = 0;
  if (objects_ != nullptr) objects_->ResetPlaces(std::numeric_limits<LONG>::min(), INT_MIN);
  for (;;) {
    LayoutLineAt(dc, y, start, f);
    lines.Items.push_back(MakeItem(f));
    y += lines.Items.back().TotalHeight();
    if (f.TextEnd) break;
    start += f.CharCount;
  }
  KeepBands();
}

int TLineLayout::RelayoutFrom(HDC dc, int pageLeft, int pageRight, TEditorLines& lines, int line,
                              LONG count) {
  auto& items = lines.Items;
  line = lines.Clamp(line);
  TLayoutFields f;
  f.PageLeft = pageLeft;
  f.PageRight = pageRight;
  LONG start = items[std::size_t(line)].Start;
  int y = lines.HeightBefore(line);
  int oldY = y;
  // Floating objects anchored from here on stand where their lines fall now.
  if (objects_ != nullptr) objects_->ResetPlaces(start, y);
  for (int i = line;; ++i) {
    LayoutLineAt(dc, y, start, f);
    const TLineItem item = MakeItem(f);
    if (i > line && i + 1 < lines.Count() && y == oldY && SameAsBefore(lines, i, item, f.CharCount, count) &&
        !FloatReaches(y)) {
      // The rest lies as before, and so do the objects anchored there.
      for (std::size_t k = std::size_t(i); k < items.size(); ++k) items[k].Start += count;
      if (objects_ != nullptr) objects_->KeepPlaces(start, LONG(document_.Buffer.TextLength()));
      KeepBands();
      return i - 1;
    }
    if (i < lines.Count()) {
      oldY += items[std::size_t(i)].TotalHeight();
      items[std::size_t(i)] = item;
    } else {
      items.push_back(item);
    }
    y += item.TotalHeight();
    if (f.TextEnd) {
      items.resize(std::size_t(i) + 1);
      KeepBands();
      return i;
    }
    start += f.CharCount;
  }
}

bool TLineLayout::SameAsBefore(const TEditorLines& lines, int i, const TLineItem& item, LONG length,
                               LONG count) {
  const TLineItem& old = lines[i];
  return old.Start + count == item.Start && lines[i + 1].Start - old.Start == length &&
         old.Width == item.Width && old.Height == item.Height && old.Ascent == item.Ascent &&
         old.TextLeft == item.TextLeft && old.TextRight == item.TextRight && old.Extra == item.Extra;
}

void TLineLayout::FieldsOfLine(const TEditorLines& lines, int line, int pageLeft, int pageRight,
                               TLayoutFields& f) {
  const TLineItem& item = lines[line];
  f.PageLeft = pageLeft;
  f.PageRight = pageRight;
  f.Format = nullptr;
  PrepareLine(item.Start, f);
  const TEditorBuffer& buffer = document_.Buffer;
  const bool last = line + 1 >= lines.Count();
  const LONG end = last ? LONG(buffer.TextLength()) : lines[line + 1].Start;
  f.CharCount = int(end - item.Start);
  f.TextEnd = last;
  f.ParagraphEnd = lines.IsLastLine(line, buffer.Text);
  f.Width = item.Width;
  f.Height = item.BoxHeight();
  f.Ascent = item.Ascent;
  f.TextHeight = item.TextHeight;
  f.Extra = item.Extra;
  f.TextLeft = item.TextLeft;
  f.TextRight = item.TextRight;
}

}  // namespace vxedit
