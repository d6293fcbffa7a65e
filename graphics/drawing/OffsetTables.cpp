/*
 * Fills caller-supplied offset tables, either from the shared line walk, boxed along the index
 * axis only, or from a sampled sine.
 */
#include "graphics/drawing/OffsetTables.h"

#include <algorithm>
#include <cmath>

#include "graphics/dib/DibObj.h"
#include "graphics/drawing/LineWalk.h"

void GetLine(LONG X1, LONG Y1, LONG X2, LONG Y2, SHORT* Table, BYTE ByX) {
  TWalkBox entries;
  if (ByX == 1) {
    entries.Left = 0;
    entries.Right = kOffsetTableSize - 1;
  } else {
    entries.Top = 0;
    entries.Bottom = kOffsetTableSize - 1;
  }
  WalkLine(entries, X1, Y1, X2, Y2, [&](LONG x, LONG y) {
    const LONG index = ByX == 1 ? x : y;
    // When several points share an index, the last visited wins: a steep line with ByX 1 is walked
    // by ascending y, so its largest y stays.
    if (index >= 0 && index < kOffsetTableSize) Table[index] = SHORT(ByX == 1 ? y : x);
  });
}

void GetSinLine(double Amplitude, double Period, SHORT* Table) {
  for (int i = 0; i < kOffsetTableSize; ++i) {
    const double value = std::nearbyint(std::sin(i / Period) * Amplitude);
    // A Period of 0 makes the sine NaN, which clamp would pass through; such entries become 0.
    Table[i] = std::isfinite(value) ? SHORT(std::clamp(value, -32768.0, 32767.0)) : 0;
  }
}
