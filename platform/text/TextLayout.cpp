/*
 * Supplies the steps shared by drawing and measuring text. A device context's logical font is
 * scaled to device size and realised, strings become code points, and these become device advances
 * with justification added. Tabbed lines take a separate path, in logical units, where the pen
 * position decides how wide a tab is.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dc/Mapping.h"
#include "platform/text/FontFaces.h"

std::shared_ptr<RealizedFont> FontForDc(const DcObject& dc) {
  LOGFONTW lf = CurrentLogFont(dc);
  // The sign is set aside for scaling and then restored, as it tells character height from cell
  // height. Height 0 asks for the default size, so a small font that scales to 0 is held at 1
  // instead.
  if (lf.lfHeight != 0) {
    const int height = DeviceHeight(dc.state, std::abs(int(lf.lfHeight)));
    lf.lfHeight = lf.lfHeight < 0 ? -std::max(1, height) : std::max(1, height);
  }
  if (lf.lfWidth != 0) lf.lfWidth = std::max(1, DeviceWidth(dc.state, std::abs(int(lf.lfWidth))));
  return RealizeFont(lf);
}

std::u32string CodePoints(const WCHAR* text, int count) {
  std::u32string out;
  if (text == nullptr) return out;
  const std::size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : std::size_t(count);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    // Checking i + 1 < n keeps a high surrogate at the end from reading past the text. The pair
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      out += 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

FaceCodes CodesOfFont(const DcObject& dc) {
  const LOGFONTW lf = CurrentLogFont(dc);
  const std::u16string face(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  return MapFaceName(face).codes;
}

char32_t CodePoint(const DcObject& dc, unsigned char code) {
  return CodesOfFont(dc) == FaceCodes::kNone ? AnsiToUnicode(code) : code;
}

std::u32string CodePoints(const DcObject& dc, const char* text, int count) {
  std::u32string out;
  if (text == nullptr) return out;
  const std::size_t n = count < 0 ? std::strlen(text) : std::size_t(count);
  const bool symbolCodes = CodesOfFont(dc) != FaceCodes::kNone;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    out += symbolCodes ? char32_t(code) : AnsiToUnicode(code);
  }
  return out;
}

std::vector<int> Advances(const DcObject& dc, RealizedFont& font, const std::u32string& text) {
  std::vector<int> advances;
  advances.reserve(text.size());
  const int breaks = dc.state.justifyBreaks;
  // Testing `breaks` first also guards the division below. An extra of 7 over 3 breaks adds 3, 2
  // and 2.
  const int extra = breaks > 0 ? DeviceWidth(dc.state, dc.state.justifyExtra) : 0;
  int breaksSeen = 0;
  for (char32_t c : text) {
    int advance = font.Advance(c);
    if (extra != 0 && c == U' ') {
      // The first breaks take the remainder, one unit each.
      advance += extra / breaks + (breaksSeen < extra % breaks ? 1 : 0);
      ++breaksSeen;
    }
    advances.push_back(advance);
  }
  return advances;
}

int TextWidth(const DcObject& dc, RealizedFont& font, const std::u32string& text) {
  std::int64_t width = 0;
  for (int advance : Advances(dc, font, text)) width += advance;
  return HeldToStringReach(width);
}

// The reach is 2^29: three such values add up to 1,610,612,736, which fits an int, while four
// would not.
int HeldToStringReach(std::int64_t value) { return int(std::clamp(value, -kStringReach, kStringReach)); }

// Positions are tried in the order given, so they must ascend. A pen already on a stop moves to
// the next: with origin 10 and interval 50, x 60 gives 110. Without an interval, a tab past the
// last position takes no room.
int TabStops::Next(int x) const {
  for (int position : positions) {
    if (origin + position > x) return origin + position;
  }
  if (interval <= 0) return x;
  const int from = std::max(0, x - origin);
  return origin + (from / interval + 1) * interval;
}

std::vector<INT> LineAdvances(HDC dc, const std::u16string& text, int x, const TabStops& tabs) {
  std::vector<INT> advances;
  advances.reserve(text.size());
  int pen = x;
  for (char16_t c : text) {
    // Stays 0 if the width call fails, so the character then takes no room.
    INT advance = 0;
    if (c == u'\t') {
      advance = tabs.Next(pen) - pen;
    } else {
      GetCharWidth32W(dc, c, c, &advance);
    }
    advances.push_back(advance);
    pen += advance;
  }
  return advances;
}
