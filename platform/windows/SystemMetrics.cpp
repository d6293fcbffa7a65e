/*
 * Answers size, colour and brush requests from two fixed tables. Metrics are searched by index, so
 * their table may have gaps and any order; colours are taken by position, so the order of theirs
 * is fixed. Brushes are made from the colour table on demand and kept.
 */
#include "SystemMetrics.h"

#include "Gdi.h"

namespace {

struct Metric {
  int index;
  int value;
};

// Some values depend on others and must change with them: the full-screen height of 581 is the
// screen's 600 less a caption of 19.
constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, 800},   {SM_CYSCREEN, 600},     {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},   {SM_CYCAPTION, 19},
    {SM_CXBORDER, 1},     {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},    {SM_CXICON, 32},        {SM_CYICON, 32},      {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},
    {SM_CYMENU, 19},      {SM_CXFULLSCREEN, 800}, {SM_CYFULLSCREEN, 581}, {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},   {SM_SWAPBUTTON, 0},     {SM_CXMIN, 112},      {SM_CYMIN, 27},       {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},      {SM_CXFRAME, 4},        {SM_CYFRAME, 4},      {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},    {SM_CXEDGE, 2},       {SM_CYEDGE, 2},       {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},    {SM_CYSMCAPTION, 15},   {SM_CXMAXTRACK, 812}, {SM_CYMAXTRACK, 612}, {SM_MOUSEWHEELPRESENT, 1},
};

// The classic scheme, index by index (COLOR_SCROLLBAR to COLOR_GRADIENTINACTIVECAPTION).
constexpr COLORREF kColors[] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192),
};
// There are 29 entries, for indices 0 to 28. Position 25 has no COLOR_ constant but must stay
// filled, or COLOR_HOTLIGHT (26) and those after it would each read the next colour.
constexpr int kColorCount = sizeof kColors / sizeof kColors[0];

}  // namespace

int GetSystemMetrics(int index) {
  for (const Metric& m : kMetrics)
    if (m.index == index) return m.value;
  return 0;
}

// Black is 0 as well, so the result alone does not tell a bad index from a black entry.
COLORREF GetSysColor(int index) { return index >= 0 && index < kColorCount ? kColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  static HBRUSH brushes[kColorCount] = {};
  // Callers asking for the same index share one handle. If creation gave 0, the next call tries
  // again.
  if (!brushes[index]) brushes[index] = CreateSolidBrush(kColors[index]);
  return brushes[index];
}
