#include "platform/windows/painting/SystemMetrics.h"

namespace {

struct Metric {
  int index;
  int value;
};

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

}  // namespace

int GetSystemMetrics(int index) {
  for (const Metric& m : kMetrics)
    if (m.index == index) return m.value;
  return 0;
}
