#include "platform/text/DrawTextLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

namespace {

// One line to draw: its characters, their advances and, for a '&' prefix,
// which character is underlined. `reach` is the exact sum of the advances,
// `width` that sum held to what a string can reach.
struct Line {
  std::u16string text;
  std::vector<INT> advances;
  std::int64_t reach = 0;
  int width = 0;
  int underlined = -1;

  void PopBack() {
    reach -= advances.back();
    width = HeldToStringReach(reach);
    text.pop_back();
    advances.pop_back();
    if (underlined >= int(text.size())) underlined = -1;
  }
};

struct Layout {
  HDC dc;
  UINT format;
  TabStops tabs;
  // Each character's width is asked of the font once a call: a long text
  // repeats few characters many times.
  mutable std::unordered_map<char16_t, INT> widths;

  int Advance(char16_t c, int x) const {
    if (c == u'\t' && (format & DT_EXPANDTABS)) return tabs.Next(x) - x;
    const auto [at, added] = widths.try_emplace(c, 0);
    if (added) GetCharWidth32W(dc, c, c, &at->second);
    return at->second;
  }

  void Append(Line& line, char16_t c, bool underline) const {
    if (underline) line.underlined = int(line.text.size());
    const int a = Advance(c, line.width);
    line.text += c;
    line.advances.push_back(a);
    line.reach += a;
    line.width = HeldToStringReach(line.reach);
  }
};

// Builds the lines one character at a time, up to a number of lines. A line
// that grows too wide gives its last word to a new line, or, when it holds
// one word only, the character that no longer fits; each character moves at
// most once, so the cost stays in proportion to the text however long its
// words are. Once the last line allowed is full, what would start the next
// is dropped and the builder takes no more.
class LineBuilder {
 public:
  LineBuilder(const Layout& layout, int maxWidth, std::size_t maxLines)
      : layout_(layout),
        maxWidth_(maxWidth),
        maxLines_(maxLines),
        wraps_((layout.format & DT_WORDBREAK) != 0 && (layout.format & DT_SINGLELINE) == 0) {}

  bool Full() const { return full_; }

  void Add(char16_t c, bool underline) {
    if (c == u' ') lastSpace_ = lines_.back().text.size();
    layout_.Append(lines_.back(), c, underline);
    if (!wraps_ || lines_.back().width <= maxWidth_) return;
    if (lastSpace_ != kNone) {
      MoveLastWord();
    } else if (lines_.back().text.size() > 1) {
      MoveLastCharacter();
    }
  }

  // False, taking no more, when the lines allowed are all there.
  bool NewLine() {
    full_ = lines_.size() >= maxLines_;
    if (full_) return false;
    lines_.emplace_back();
    lastSpace_ = kNone;
    return true;
  }

  void Reserve(std::size_t count) { lines_.reserve(std::min(count, maxLines_)); }
  std::vector<Line> Take() { return std::move(lines_); }

 private:
  static constexpr std::size_t kNone = std::u16string::npos;

  // The word after the last space goes to a new line; the spaces before it
  // are dropped.
  void MoveLastWord() {
    Line& full = lines_.back();
    const std::u16string word = full.text.substr(lastSpace_ + 1);
    const int underlined = full.underlined > int(lastSpace_) ? full.underlined - int(lastSpace_) - 1 : -1;
    while (full.text.size() > lastSpace_) full.PopBack();
    while (!full.text.empty() && full.text.back() == u' ') full.PopBack();
    if (!NewLine()) return;
    for (std::size_t k = 0; k < word.size(); ++k)
      layout_.Append(lines_.back(), word[k], int(k) == underlined);
  }

  void MoveLastCharacter() {
    Line& full = lines_.back();
    const char16_t c = full.text.back();
    const bool underlined = full.underlined == int(full.text.size()) - 1;
    full.PopBack();
    if (NewLine()) layout_.Append(lines_.back(), c, underlined);
  }

  const Layout& layout_;
  const int maxWidth_;
  const std::size_t maxLines_;
  const bool wraps_;
  std::vector<Line> lines_ = std::vector<Line>(1);
  // Where the last space of the last line stands.
  std::size_t lastSpace_ = kNone;
  bool full_ = false;
};

// Splits text at line breaks (unless single-line), strips '&' prefixes and
// wraps at the rectangle's width when asked to, up to maxLines lines.
std::vector<Line> BreakLines(const Layout& layout, std::u16string_view text, int maxWidth,
                             std::size_t maxLines) {
  const UINT format = layout.format;
  const bool prefixes = (format & DT_NOPREFIX) == 0;
  const bool showPrefix = (format & DT_HIDEPREFIX) == 0;
  LineBuilder lines(layout, maxWidth, maxLines);
  if ((format & DT_SINGLELINE) == 0)
    lines.Reserve(std::size_t(std::count(text.begin(), text.end(), u'\n')) + 1);
  for (std::size_t i = 0; i < text.size() && !lines.Full(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (format & DT_SINGLELINE) continue;
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.NewLine();
      continue;
    }
    bool underline = false;
    if (prefixes && c == u'&' && i + 1 < text.size()) {
      c = text[++i];
      underline = c != u'&' && showPrefix;
    }
    lines.Add(c, underline);
  }
  return lines.Take();
}

void AddEllipsis(const Layout& layout, Line& line, int maxWidth) {
  if (line.width <= maxWidth) return;
  const int dots = 3 * layout.Advance(u'.', 0);
  while (!line.text.empty() && line.width + dots > maxWidth) line.PopBack();
  for (int i = 0; i < 3; ++i) layout.Append(line, u'.', false);
}

// The lines a clipped rectangle of that height can show, at least one.
std::size_t LinesThatCanShow(const RECT& rect, UINT format, int lineHeight) {
  constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  if ((format & (DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE)) != 0 || lineHeight <= 0) return kAll;
  const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
  return std::size_t(std::max<std::int64_t>(1, (height + lineHeight - 1) / lineHeight));
}

}  // namespace

struct DrawTextLayout::Lines {
  UINT format = 0;
  TEXTMETRICW metrics{};
  int lineHeight = 0;
  std::vector<Line> lines;
};

DrawTextLayout::DrawTextLayout() = default;
DrawTextLayout::DrawTextLayout(DrawTextLayout&&) noexcept = default;
DrawTextLayout& DrawTextLayout::operator=(DrawTextLayout&&) noexcept = default;
DrawTextLayout::~DrawTextLayout() = default;

DrawTextLayout::DrawTextLayout(HDC dc, std::u16string_view text, const RECT& rect, UINT format,
                               int tabChars) {
  TEXTMETRICW tm;
  if (FindDc(dc) == nullptr || !GetTextMetricsW(dc, &tm)) return;
  if (format & DT_TABSTOP) {
    // The tab interval sits in the second byte, in place of the flags there.
    tabChars = int((format >> 8) & 0xFF);
    format &= ~0xFF00u;
  }
  TabStops tabs;
  tabs.interval = std::max(1, tabChars * int(tm.tmAveCharWidth));
  const Layout layout{dc, format, tabs, {}};
  lines_ = std::make_unique<Lines>();
  lines_->format = format;
  lines_->metrics = tm;
  lines_->lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int maxWidth = rect.right - rect.left;
  lines_->lines = BreakLines(layout, text, maxWidth, LinesThatCanShow(rect, format, lines_->lineHeight));
  if (format & DT_END_ELLIPSIS) {
    for (Line& line : lines_->lines) AddEllipsis(layout, line, maxWidth);
  }
}

DrawTextLayout DrawTextLayout::OfAnsi(HDC dc, const char* text, int count, const RECT& rect, UINT format) {
  const DcObject* dcObject = FindDc(dc);
  if (text == nullptr || dcObject == nullptr) return {};
  const std::size_t n = count < 0 ? std::char_traits<char>::length(text) : std::size_t(count);
  std::u16string wide;
  wide.reserve(n);
  for (const char32_t c : CodePoints(*dcObject, text, int(n))) wide += char16_t(c);
  return DrawTextLayout(dc, wide, rect, format);
}

int DrawTextLayout::Draw(HDC dc, RECT& rect) const {
  if (!lines_) return 0;
  const UINT format = lines_->format;
  const TEXTMETRICW& tm = lines_->metrics;
  const int lineHeight = lines_->lineHeight;
  const int total = lineHeight * int(lines_->lines.size());
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines_->lines) widest = std::max(widest, line.width);
    rect.right = rect.left + widest;
    rect.bottom = rect.top + total;
    return total;
  }
  const int maxWidth = rect.right - rect.left;
  int y = rect.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM) {
      y = rect.bottom - lineHeight;
    } else if (format & DT_VCENTER) {
      y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
    }
  }
  const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
  const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (const Line& line : lines_->lines) {
    // What lies below a clipping rectangle shows nothing.
    if (options == ETO_CLIPPED && y >= rect.bottom) break;
    int x = rect.left;
    if (format & DT_CENTER) {
      x = rect.left + (maxWidth - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = rect.right - line.width;
    }
    ExtTextOutW(dc, x, y, options, &rect, line.text.data(), UINT(line.text.size()), line.advances.data());
    if (line.underlined >= 0) {
      int ux = x;
      for (int i = 0; i < line.underlined; ++i) ux += line.advances[std::size_t(i)];
      const RECT bar{ux, y + tm.tmAscent + 1, ux + line.advances[std::size_t(line.underlined)],
                     y + tm.tmAscent + 2};
      const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
      FillRect(dc, &bar, brush);
      DeleteObject(brush);
    }
    y += lineHeight;
  }
  SetTextAlign(dc, oldAlign);
  return total;
}
