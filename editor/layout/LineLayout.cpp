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

namespace {

bool IsLineBreak(WCHAR c) { return c == 0 || c == kCR || c == kLF; }

// How much of a line's text fits between its limits: the width committed up
// to the last place the line may break (a space, a tab, a CJK letter), the
// width of the word pending after it, and the tallest letters and objects
// met so far, which give the line's height once committed. Each step takes
// one character and says whether the line goes on.
class TLineFit {
 public:
  TLineFit(TLineLayout& layout, HDC dc, const TLayoutFields& f, LONG start)
      : layout_(layout), dc_(dc), f_(f), start_(start), end_(start) {
    avail_ = std::max(f.TextRight - f.TextLeft, layout.DpiX() / 4);
  }

  // Measures the characters from the start until the line is full or its
  // paragraph ends; marks the fields' paragraph and text ends.
  void Run(const TEditorBuffer& buffer, TLayoutFields& f) {
    f.ParagraphEnd = f.TextEnd = false;
    for (LONG pos = start_; committed_ < avail_; ++pos) {
      const WCHAR c = buffer.Text[pos];
      if (IsLineBreak(c)) {
        EndAtBreak(buffer.Text, pos, f);
        return;
      }
      if (!Take(c, buffer.Attr[pos], pos)) return;
    }
  }

  int Width() const { return committed_; }
  LONG End() const { return end_; }
  int Height() const { return height_; }
  int Ascent() const { return ascent_; }

 private:
  // One character of the text; false when the line ends with it.
  bool Take(WCHAR c, BYTE attribute, LONG pos) {
    const int width = Extent(c, attribute);
    if (c != kTab && !noWidth_) {
      if (committed_ == 0 && pending_ + width > avail_) {
        CutFirstWord(width, pos);
        return false;
      }
      pending_ += width;
    }
    if (!BreakAfter(c, pos)) return false;
    return c != kTab || TabOn(pos);
  }

  // The paragraph's end, or the text's, ends the line where it fits: the
  // CR LF pair belongs to the line, and so does a lone break character.
  void EndAtBreak(const WCHAR* text, LONG pos, TLayoutFields& f) {
    if (committed_ + pending_ > avail_) {
      end_ += 1;
      return;
    }
    Commit();
    end_ = pos;
    if (text[pos] == 0) {
      f.TextEnd = f.ParagraphEnd = true;
    } else {
      end_ += text[pos] == kCR && text[pos + 1] == kLF ? 2 : 1;
      f.ParagraphEnd = true;
    }
  }

  // The character's width, its letters' or object's height taken into the
  // line's; a tab has neither.
  int Extent(WCHAR c, BYTE attribute) {
    if (c == kObjectChar) {
      const TLayoutObjects* objects = layout_.Objects();
      const TInlineSize size = objects != nullptr ? objects->InlineSize(attribute) : TInlineSize{};
      Grow(size.OuterHeight, size.Descent, size.OuterHeight + size.Descent);
      return size.OuterWidth;
    }
    if (c == kTab) return 0;
    const int font = attribute & kFontBits;
    const TLineLayout::FontMetrics& m = layout_.Metrics(dc_, font);
    Grow(m.Ascent, m.Descent, m.Room);
    return layout_.CharWidth(dc_, font, c);
  }

  // A first word wider than the line is cut; one character stays.
  void CutFirstWord(int width, LONG pos) {
    Commit();
    end_ = std::max(pos, start_ + 1);
    if (pos == start_) committed_ = width;
  }

  // After a space, a tab or a CJK letter the line may break: what is
  // pending is committed while it fits. False when the line ends there.
  bool BreakAfter(WCHAR c, LONG pos) {
    const bool cjk = IsCJK(c);
    if (c != L' ' && c != kTab && !cjk) return true;
    if (committed_ + pending_ < avail_) {
      Commit();
      end_ = cjk ? pos + 1 : pos;
      return true;
    }
    if (!cjk) end_ += 1;
    return false;
  }

  // A tab goes on at the next stop; after a centred or right stop what
  // follows takes no width. False when the stop lies past the line.
  bool TabOn(LONG pos) {
    const TTabStops& tabs = f_.Format->Tabs;
    const int x = committed_ + f_.TextLeft - kTabMargin;
    const TTabStop& stop = tabs[std::size_t(TabStopAfter(x, tabs, layout_.DpiX()))];
    committed_ = Nearest(stop.Position * layout_.DpiX()) + kTabMargin;
    noWidth_ = stop.Alignment == 2 || stop.Alignment == 3;
    if (committed_ < avail_) return true;
    end_ = pos + 1;
    return false;
  }

  void Grow(int ascent, int descent, int room) {
    maxAscent_ = std::max(maxAscent_, ascent);
    maxDescent_ = std::max(maxDescent_, descent);
    maxRoom_ = std::max(maxRoom_, room);
  }

  void Commit() {
    committed_ += pending_;
    pending_ = 0;
    height_ = std::max(maxRoom_, maxAscent_ + maxDescent_);
    ascent_ = maxAscent_;
  }

  TLineLayout& layout_;
  HDC dc_;
  const TLayoutFields& f_;
  LONG start_;
  int avail_ = 0;
  int committed_ = 0, pending_ = 0;
  LONG end_;
  int height_ = 0, ascent_ = 0;
  int maxAscent_ = 0, maxDescent_ = 0, maxRoom_ = 0;
  bool noWidth_ = false;
};

}  // namespace

int TLineLayout::MeasureLine(HDC dc, LONG s, TLayoutFields& f) {
  const WCHAR* text = document_.Buffer.Text;
  TLineFit fit(*this, dc, f, s);
  fit.Run(document_.Buffer, f);
  f.Width = fit.Width();
  f.CharCount = int(fit.End() - s) + (text[fit.End()] == L' ' ? 1 : 0);
  if (f.CharCount == 0 && !f.TextEnd) f.CharCount = 1;
  int height = f.CharCount == 0 || fit.Height() == 0 ? Nearest(10.0 * DpiY() / 72) : fit.Height();
  int ascent = fit.Ascent();
  height = ApplySpacing(f, height, ascent);
  f.TextHeight = height;
  AddParagraphRoom(f, height, ascent);
  f.Height = height;
  f.Ascent = ascent;
  return height;
}

void TLineLayout::AddParagraphRoom(const TLayoutFields& f, int& height, int& ascent) const {
  const TParagraphFormat& format = *f.Format;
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
