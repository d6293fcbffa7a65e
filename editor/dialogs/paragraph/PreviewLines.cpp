/*
 * Draws horizontal lines with the pen that the constructor prepared on the same device context, so
 * one object serves many lines.
 */
#include "editor/dialogs/paragraph/PreviewLines.h"

namespace vxedit {

namespace {

constexpr int kLineWidth = 3;

}  // namespace

TPreviewPen::TPreviewPen(HDC dc, TColor color) : dc_(dc), pen_(dc, ColorToRGB(color), PS_SOLID, kLineWidth) {}

void TPreviewPen::Line(int left, int y, int right) const {
  MoveToEx(dc_, left, y, nullptr);
  LineTo(dc_, right, y);
}

}  // namespace vxedit
