// Offset tables for the warped drawings: kOffsetTableSize signed 16-bit
// entries, index 0 to 1024.
#pragma once

#include "platform/base/WinTypes.h"

// Writes the points of a line: ByX 1 stores Table[x] := y, any other value
// Table[y] := x. Points whose index falls outside the table are skipped;
// other entries keep their values.
void GetLine(LONG X1, LONG Y1, LONG X2, LONG Y2, SHORT* Table, BYTE ByX);
// Table[i] := round(sin(i / Period) * Amplitude) for every entry.
void GetSinLine(double Amplitude, double Period, SHORT* Table);
