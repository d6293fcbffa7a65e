// The blending variants of the shapes: they switch PlotPixel (and PlotBar
// where a shape draws squares or spans) to merging routines for one drawing.
#include "graphics/dib/DibObj.h"

// Draws shapes blended with what the target already holds. The base versions do nothing, so a
// merge call draws only on an object whose class overrides it, as the 24-bit one does here. Each
// override wraps the ordinary shape call in a lambda and gives it to DrawMerging, which redirects
// the plot routines, runs the shape and restores them. The strength travels through the object's
// MergeAmount, so it must be set before the shape plots anything.
void TDibBaseObj::LineMerge(LONG, LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::RectangleMerge(LONG, LONG, LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::CircleMerge(LONG, LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::SliceMerge(LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::EllipseMerge(LONG, LONG, LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::FillEllipseMerge(LONG, LONG, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::PolygonMerge(LONG, LONG, BYTE, LONG, LONG, COLORREF, WORD) {}
void TDibBaseObj::PetalMerge(LONG, LONG, LONG, LONG, LONG, COLORREF, WORD) {}

// The plot routine's signature has no place for a percent, so the strength comes from MergeAmount
// at each call.
void TDib24Bits::MergePlotPixel(LONG X, LONG Y, COLORREF Color) { PutMergePixel(X, Y, Color, MergeAmount); }

void TDib24Bits::MergePlotBar(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color) {
  BarMerge(X1, Y1, X2, Y2, Color, MergeAmount);
}

// The callers' lambdas capture their arguments by reference, which holds because draw runs before
// this returns.
template <typename Shape>
void TDib24Bits::DrawMerging(WORD Percent, bool Bars, Shape&& draw) {
  MergeAmount = Percent;
  PlotPixel = {this, static_cast<TPlotPixelProc::Routine>(&TDib24Bits::MergePlotPixel)};
  // With Bars false, PlotBar stays as it was and only plotted pixels blend.
  if (Bars) PlotBar = {this, static_cast<TPlotBarProc::Routine>(&TDib24Bits::MergePlotBar)};
  draw();
  RestorePlotRoutines();
}

void TDib24Bits::LineMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, false, [&] { Line(X1, Y1, X2, Y2, Color); });
}

void TDib24Bits::RectangleMerge(LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color,
                                WORD Percent) {
  DrawMerging(Percent, false, [&] { Rectangle(X1, Y1, X2, Y2, Width, Color); });
}

void TDib24Bits::CircleMerge(LONG CX, LONG CY, LONG Radius, LONG Width, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, true, [&] { Circle(CX, CY, Radius, Width, Color); });
}

void TDib24Bits::SliceMerge(LONG CX, LONG CY, LONG Radius, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, true, [&] { Slice(CX, CY, Radius, Color); });
}

void TDib24Bits::EllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, LONG Width, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, true, [&] { Ellipse(CX, CY, RX, RY, Width, Color); });
}

void TDib24Bits::FillEllipseMerge(LONG CX, LONG CY, LONG RX, LONG RY, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, true, [&] { FillEllipse(CX, CY, RX, RY, Color); });
}

void TDib24Bits::PolygonMerge(LONG CX, LONG CY, BYTE Sides, LONG Radius, LONG StartAngle, COLORREF Color,
                              WORD Percent) {
  // PolygonMerge has no parameter for the argument before Color, so it is fixed at 1.
  DrawMerging(Percent, true, [&] { Polygon(CX, CY, Sides, Radius, StartAngle, 1, Color); });
}

void TDib24Bits::PetalMerge(LONG CX, LONG CY, LONG Radius, LONG K, LONG Angle, COLORREF Color, WORD Percent) {
  DrawMerging(Percent, false, [&] { Petal(CX, CY, Radius, K, Angle, Color); });
}
