// Decorative backgrounds painted into a DIB object by stepping through a run
// of palette indices from A to B: over a palette holding a ramp between the
// two entries the steps become a smooth gradient. On a 24-bit object the
// indices are used as COLORREF values. Rectangles are inclusive.
//
// The step rule over a run of n lines, d = |B - A|: s = n div d + 1; line 0
// has A, and after every line whose number is a multiple of s the index
// moves one step towards B, never past it.
//
// Every function but BorderGround and PolygonGround draws nothing when A = B.
#pragma once

#include "platform/base/WinTypes.h"

class TDibBaseObj;

// Nested one-pixel outlines from the edge inwards.
void RectangleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Full-width rows from top to bottom.
void HorizonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Rows from the middle row outwards, up and down.
void HorzCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Full-height columns from left to right.
void VerticalGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Columns from the middle column outwards.
void VertCenterGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Filled discs shrinking from an outer radius to the centre.
void CircleGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Left, LONG Top, LONG Right, LONG Bottom);
// Bars at the top (A) and bottom (B) edges, then rows of pixels displaced
// vertically by round(sin(i / Period) x Amplitude); Period 0 counts as 1.
void HorzSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left, LONG Top,
                    LONG Right, LONG Bottom);
// The same turned by 90 degrees.
void VertSineGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Period, LONG Amplitude, LONG Left, LONG Top,
                    LONG Right, LONG Bottom);
// A grid of lines in A every Spacing pixels (0 counts as 1), Thickness lines
// thick, over a grid in B shifted by Offset.
void BorderGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Spacing, LONG Offset, LONG Thickness, LONG Left,
                  LONG Top, LONG Right, LONG Bottom);
// Lines whose index runs from A to B and back again, repeatedly; columns when
// Vertical is not 0, else rows.
void BandsGround(TDibBaseObj* Obj, BYTE A, BYTE B, BYTE Vertical, LONG Left, LONG Top, LONG Right,
                 LONG Bottom);
// The rectangle filled with index 255, then a swirl of turning polygons of
// growing radius (shrinking when Reverse is 0); Divisor 0 counts as 1.
void PolygonGround(TDibBaseObj* Obj, BYTE A, BYTE B, LONG Sides, LONG Divisor, BYTE Reverse, LONG Left,
                   LONG Top, LONG Right, LONG Bottom);
