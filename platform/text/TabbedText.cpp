/*
 * Draws and measures lines containing tabs, and draws greyed strings. The tabbed calls turn the
 * caller's stops into a TabStops, let LineAdvances work out one advance per character, and pack
 * the summed width with the line height. Drawing passes the same advances on, so the text fills
 * the width reported.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/text/TextLayout.h"

namespace {

// No stops means one every eight average widths (56 for an average of 7), one stop repeats as an
// interval, and several are taken as positions. Intervals are held to at least 1, since
// TabStops::Next does not move the pen for 0.
TabStops StopsFor(HDC dc, int tabPositions, const INT* tabStops, int tabOrigin) {
  TabStops tabs;
  tabs.origin = tabOrigin;
  if (tabPositions <= 0 || tabStops == nullptr) {
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    tabs.interval = std::max(1, 8 * int(tm.tmAveCharWidth));
  } else if (tabPositions == 1) {
    tabs.interval = std::max(1, int(tabStops[0]));
  } else {
    tabs.positions.assign(tabStops, tabStops + tabPositions);
  }
  return tabs;
}

LONG Measure(const std::vector<INT>& advances) {
  std::int64_t width = 0;
  for (INT a : advances) width += a;
  return HeldToStringReach(width);
}

}  // namespace

LONG TabbedTextOutW(HDC dc, int x, int y, const WCHAR* text, int count, int tabPositions, const INT* tabStops,
                    int tabOrigin) {
  if (text == nullptr || count < 0 || FindDc(dc) == nullptr) return 0;
  const std::u16string line(text, std::size_t(count));
  const std::vector<INT> advances =
      LineAdvances(dc, line, x, StopsFor(dc, tabPositions, tabStops, tabOrigin));
  ExtTextOutW(dc, x, y, 0, nullptr, line.data(), UINT(line.size()), advances.data());
  SIZE size;
  // An empty string is enough here: the height comes from the font, not from the characters.
  GetTextExtentPoint32W(dc, u"", 0, &size);
  return LONG(MAKELONG(WORD(Measure(advances)), WORD(size.cy)));
}

DWORD GetTabbedTextExtentW(HDC dc, const WCHAR* text, int count, int tabPositions, const INT* tabStops) {
  if (text == nullptr || count < 0 || FindDc(dc) == nullptr) return 0;
  const std::u16string line(text, std::size_t(count));
  // Line and stops both begin at 0, so the result matches TabbedTextOutW when its x equals its tab
  // origin.
  const std::vector<INT> advances = LineAdvances(dc, line, 0, StopsFor(dc, tabPositions, tabStops, 0));
  SIZE size;
  GetTextExtentPoint32W(dc, u"", 0, &size);
  return MAKELONG(WORD(Measure(advances)), WORD(size.cy));
}

BOOL GrayStringW(HDC dc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                 int height) {
  if (FindDc(dc) == nullptr) return FALSE;
  if (output != nullptr) return output(dc, data, count);
  const auto* text = reinterpret_cast<const WCHAR*>(data);
  if (text == nullptr) return FALSE;
  const int n = count == 0 ? int(std::char_traits<char16_t>::length(text)) : count;
  // TextOutW draws with the device context's own state, so colour, mode and alignment are swapped
  // in and put back afterwards, even if drawing fails.
  const COLORREF oldColor = SetTextColor(dc, RGB(128, 128, 128));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
  const BOOL ok = TextOutW(dc, x, y, text, n);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
  return ok;
}
