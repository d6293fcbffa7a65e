// The drawing calls' way onto a vector device: outlines filled with the
// DC's brush and drawn with its pen, pixels handed over as pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/dc/VectorTarget.h"

// Fills with a brush as the DC paints it, by `winding` or alternate filling.
void FillWithBrush(VectorTarget& target, const DcObject& dc, const VectorPath& path, const BrushObject& brush,
                   bool winding);
// Draws with the DC's pen (dashed as its style says), nothing for a null
// pen.
void OutlineWithPen(VectorTarget& target, const DcObject& dc, const VectorPath& path);
// The pen's width in device pixels, 0 for a null pen.
int PenWidth(const DcObject& dc);
// 0x00RRGGBB pixels, `width` a row, stretched into a device rectangle
// (mirrored along a side whose `mirror` flag is set); `missing` marks a
// pixel with nothing to draw (left transparent).
void DrawPixels(VectorTarget& target, const DcObject& dc, std::vector<std::uint32_t> pixels, int width,
                int height, const RECT& device, bool mirrorX, bool mirrorY, std::uint32_t missing);
