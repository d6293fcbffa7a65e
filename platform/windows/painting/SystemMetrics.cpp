#include "platform/windows/painting/SystemMetrics.h"

namespace {

// Until a back end says otherwise: the classic 800 x 600 screen, no panels.
SIZE g_screen{800, 600};
RECT g_workArea{0, 0, 800, 600};

// Sizes that follow the screen and its work area.
int ScreenMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return g_screen.cx;
    case SM_CYSCREEN:
      return g_screen.cy;
    case SM_CXFULLSCREEN:
      return g_workArea.right - g_workArea.left;
    case SM_CYFULLSCREEN:
      return g_workArea.bottom - g_workArea.top - GetSystemMetrics(SM_CYCAPTION);
    // A window may be tracked to the screen plus a sizing frame on each side and a little more.
    case SM_CXMAXTRACK:
      return g_screen.cx + 12;
    case SM_CYMAXTRACK:
      return g_screen.cy + 12;
    default:
      return -1;
  }
}

struct Metric {
  int index;
  int value;
};

constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 16},        {SM_CYHSCROLL, 16},  {SM_CYCAPTION, 19},
    {SM_CXBORDER, 1},          {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},        {SM_CYVTHUMB, 16},   {SM_CXHTHUMB, 16},
    {SM_CXICON, 32},           {SM_CYICON, 32},     {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},         {SM_CYMENU, 19},     {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 16},        {SM_CXHSCROLL, 16},  {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 112},           {SM_CYMIN, 27},      {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},           {SM_CXFRAME, 4},     {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 112},      {SM_CYMINTRACK, 27}, {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},       {SM_CXEDGE, 2},      {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},         {SM_CYSMICON, 16},   {SM_CYSMCAPTION, 15},
    {SM_MOUSEWHEELPRESENT, 1},
};

}  // namespace

int GetSystemMetrics(int index) {
  if (const int size = ScreenMetric(index); size >= 0) return size;
  for (const Metric& m : kMetrics)
    if (m.index == index) return m.value;
  return 0;
}

namespace vxwin {

void SetScreenMetrics(SIZE screen, const RECT& workArea) {
  g_screen = screen;
  g_workArea = workArea;
}

RECT WorkArea() { return g_workArea; }

}  // namespace vxwin
