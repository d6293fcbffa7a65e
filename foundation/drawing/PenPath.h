// Lines drawn with a pen made for them: the pen is selected for the path
// only, the one before goes back and the pen is deleted. The calls go
// through a parameter, so that a test can write them down.
#pragma once

#include "platform/gdi/Gdi.h"

// The platform's pen calls, through which a pen path goes.
struct TPlatformPenCalls {
  static HPEN Create(int style, int width, COLORREF color) { return CreatePen(style, width, color); }
  static HGDIOBJ Select(HDC dc, HGDIOBJ object) { return SelectObject(dc, object); }
  static void MoveTo(HDC dc, int x, int y) { MoveToEx(dc, x, y, nullptr); }
  static void LineTo(HDC dc, int x, int y) { ::LineTo(dc, x, y); }
  static BOOL Delete(HGDIOBJ object) { return DeleteObject(object); }
};

// Lines from each point to the next with a pen of style, width and color
// (with the selected pen when none can be made); the result of deleting the
// pen.
template <class Calls = TPlatformPenCalls>
BOOL DrawPenPath(HDC dc, int style, int width, COLORREF color, const POINT* points, int count) {
  const HPEN pen = Calls::Create(style, width, color);
  const HGDIOBJ previous = pen != 0 ? Calls::Select(dc, pen) : 0;
  Calls::MoveTo(dc, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) Calls::LineTo(dc, points[i].x, points[i].y);
  if (previous != 0) Calls::Select(dc, previous);
  return Calls::Delete(pen);
}

// An inside-frame outline from (x1, y1) through the other three corners and
// back, so that every corner is drawn whatever order the corners come in.
template <class Calls = TPlatformPenCalls>
BOOL DrawCornerOutline(HDC dc, int x1, int y1, int x2, int y2, int width, COLORREF color) {
  const POINT points[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  return DrawPenPath<Calls>(dc, PS_INSIDEFRAME, width, color, points, 5);
}
