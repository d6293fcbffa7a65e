/*
 * Gives embedded objects their shared behaviour: sizing, placement, mouse hits, storing and
 * notices to the host window. Sizes in Info are pixels at 96 dpi and distances are points; the
 * size getters convert both to the layout resolution. CalcSize fits the natural size into the room
 * on offer, and Draw then records the position from which ObjectRect, the hit tests and Repaint
 * work, so hits fail until an object has been drawn. MouseDown leads to Activate, which sends the
 * packed header to the host. WriteTo joins the header with the bytes a kind supplies.
 */
#include "editor/objects/ObjectItem.h"

#include <algorithm>
#include <cstring>

#include "editor/objects/ObjectDialogs.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

namespace {

// Grown sides of the hit test and of a mouse press.
constexpr int kHitMargin = 5;
constexpr int kPressMargin = 4;
constexpr int kPlaceholderSize = 10;

// The left and top edges count as inside, the right and bottom ones do not. With a margin of 5, a
// rectangle from 10 to 34 takes x from 5 to 38.
bool InRect(const RECT& r, int x, int y, int margin) {
  return x >= r.left - margin && x < r.right + margin && y >= r.top - margin && y < r.bottom + margin;
}

// Just 0 is replaced, so that an object scaled away keeps a rectangle; 1 to 4 pass unchanged.
int AtLeast5(int value) { return value == 0 ? 5 : value; }

int LayoutDpiX(const TObjectSettings& s) { return s.Editor != nullptr ? s.Editor->LayoutDpiX : kScreenDpi; }
int LayoutDpiY(const TObjectSettings& s) { return s.Editor != nullptr ? s.Editor->LayoutDpiY : kScreenDpi; }

int PointsToPixels(double points, int dpi) { return ScaleNearest(points, dpi, 72); }

}  // namespace

int ScaleNearest(double value, int to, int from) { return int(Round(Extended(value) * to / from)); }

HGLOBAL CopyOfBlock(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return 0;
  const HGLOBAL copy = BlockOfBytes({bytes, GlobalSize(block)});
  GlobalUnlock(block);
  return copy;
}

// `out` must have room for GlobalSize(block) bytes, which can exceed the number asked for when the
// block was allocated.
void CopyBlockTo(HGLOBAL block, BYTE* out) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return;
  std::memcpy(out, bytes, GlobalSize(block));
  GlobalUnlock(block);
}

bool TObjectItem::LoadData(std::span<const BYTE>) { return true; }

// The id stays the target's own, because it ties the object to its character in the text. The
// drawing position and Drawn also keep the target's values.
bool TObjectItem::CopyFrom(const TObjectItem& source) {
  const BYTE id = Info.Id;
  Info = source.Info;
  Info.Id = id;
  NaturalWidth = source.NaturalWidth;
  NaturalHeight = source.NaturalHeight;
  Visible = 1;
  return true;
}

// Overrides call this before they paint, since ObjectRect reads the position stored here.
void TObjectItem::Draw(HDC dc, int x, int y) {
  POINT origin{};
  if (dc != 0) GetViewportOrgEx(dc, &origin);
  DrawX = x;
  DrawY = y;
  ViewportX = origin.x;
  Drawn = 1;
}

void TObjectItem::CalcSize(int availableWidth, int availableHeight) {
  // Starting from the natural size lets an object grow back when the room does.
  SetNaturalSize(NaturalWidth, NaturalHeight);
  if (Visible == 0) {
    Info.Width = Info.Height = kPlaceholderSize;
    return;
  }
  const int dpiX = LayoutDpiX(settings_);
  const int dpiY = LayoutDpiY(settings_);
  const bool right = Info.Side == 1;
  // Side 1 gives up RightDistance before LeftDistance, other values the reverse.
  FitAxis({ScaleNearest(availableWidth, kScreenDpi, dpiX), ScaleNearest(0.5, dpiX, 1),
           right ? Info.RightDistance : Info.LeftDistance, right ? Info.LeftDistance : Info.RightDistance,
           Info.Width, Info.Height, NaturalWidth, NaturalHeight});
  // Starts from the height the width pass left and may shrink both sizes again.
  FitAxis({ScaleNearest(availableHeight, kScreenDpi, dpiY), ScaleNearest(0.5, dpiY, 1), Info.BottomDistance,
           Info.TopDistance, Info.Height, Info.Width, NaturalHeight, NaturalWidth});
}

// The struct is const, but its references write through to Info. Example at 96 dpi: a natural 800
// × 400, room 600 and two distances of 9 points (12 pixels each) give a width of 600 - 24 = 576
// and a height of 576 × 400 / 800 = 288.
void TObjectItem::FitAxis(const TFitAxis& axis) {
  const bool floating = Info.Floating != 0;
  // Worked out anew on each call, because a distance may have dropped in between.
  auto margins = [&] {
    return floating ? PointsToPixels(axis.DropFirst, kScreenDpi) + PointsToPixels(axis.DropSecond, kScreenDpi)
                    : 0;
  };
  // Less than half an inch left: the distances drop to 1 point, one first.
  if (floating && axis.Room - margins() < axis.HalfInch) {
    axis.DropFirst = 1.0;
    if (axis.Room - margins() < axis.HalfInch) axis.DropSecond = 1.0;
  }
  const int m = margins();
  if (axis.Size + m > axis.Room && axis.Natural > 0) {
    // At least 1 pixel stays, even when the distances use up the room.
    axis.Size = WORD(std::max(axis.Room - m, 1));
    axis.Other = WORD(ScaleNearest(axis.Size, axis.NaturalOther, axis.Natural));
  }
}

// The data size goes into a copy of the header, so Info is left as it was. `out` needs
// GetStoredSize() bytes; a kind's DataBytes and WriteData must therefore agree on the count.
void TObjectItem::WriteTo(BYTE* out) const {
  TObjectInfo header = Info;
  header.DataSize = DWORD(DataBytes());
  WriteObjectInfo(header, out);
  WriteData(out + kObjectInfoSize);
}

void TObjectItem::Activate(int, int) {
  // Sent, so the header it points to is alive while the host reads it.
  SendMessageW(settings_.Window, FEN_OBJCLICK, GetData(), reinterpret_cast<LPARAM>(PackedInfo()));
}

// Undoes the fitting of CalcSize until that runs again.
void TObjectItem::Deactivate() { SetNaturalSize(NaturalWidth, NaturalHeight); }

bool TObjectItem::EditProperties() {
  const auto& edit = ObjectDialog(Info.Kind).Edit;
  return edit && edit(*this);
}

bool TObjectItem::HitTest(POINT point) const {
  return Drawn && InRect(ObjectRect(), point.x, point.y, kHitMargin);
}

bool TObjectItem::MouseDown(int x, int y) {
  if (Drawn && InRect(ObjectRect(), x, y, kPressMargin)) {
    Pressed = 1;
    Activate(x, y);
    return true;
  }
  Pressed = 0;
  return false;
}

bool TObjectItem::MouseUp(int, int) {
  Pressed = 0;
  return false;
}

bool TObjectItem::ContainsPoint(int x, int y) const { return Drawn && InRect(ObjectRect(), x, y, 0); }

int TObjectItem::Width() const {
  return AtLeast5(ScaleNearest(Info.Width, LayoutDpiX(settings_), kScreenDpi));
}
int TObjectItem::Height() const {
  return AtLeast5(ScaleNearest(Info.Height, LayoutDpiY(settings_), kScreenDpi));
}
int TObjectItem::Descent() const { return ScaleNearest(Info.Descent, LayoutDpiY(settings_), kScreenDpi); }
int TObjectItem::Top() const { return ScaleNearest(Info.Top, LayoutDpiY(settings_), kScreenDpi); }

// Example for a floating object at 600 dpi: a stored width of 24 becomes 150 and two distances of
// 9 points become 75 each, 300 in total.
int TObjectItem::OuterWidth() const {
  if (!Info.Floating) return Width();
  const int dpi = LayoutDpiX(settings_);
  return Width() + PointsToPixels(Info.LeftDistance, dpi) + PointsToPixels(Info.RightDistance, dpi);
}

int TObjectItem::OuterHeight() const {
  if (!Info.Floating) return Height();
  const int dpi = LayoutDpiY(settings_);
  return Height() + PointsToPixels(Info.TopDistance, dpi) + PointsToPixels(Info.BottomDistance, dpi);
}

// An inline object stands on its baseline: 24 pixels high and drawn at y = 100, it covers 76 to
// 100.
RECT TObjectItem::ObjectRect() const {
  if (Info.Floating) return RECT{DrawX, DrawY, DrawX + Width(), DrawY + Height()};
  return RECT{DrawX, DrawY - Height(), DrawX + Width(), DrawY};
}

// The comparisons are strict, so rectangles that merely share an edge do not intersect.
bool TObjectItem::IntersectsRect(const RECT& rect) const {
  const RECT r = ObjectRect();
  return r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom;
}

bool TObjectItem::IntersectsRectShifted(const RECT& rect) const {
  return IntersectsRect(RECT{rect.left - ViewportX, rect.top, rect.right - ViewportX, rect.bottom});
}

// The natural size keeps the full int, while the header fields have 16 bits: 70000 is stored there
// as 65535 instead of wrapping to 4464.
void TObjectItem::SetNaturalSize(int width, int height) {
  NaturalWidth = width;
  NaturalHeight = height;
  Info.Width = WORD(std::clamp(width, 0, 0xFFFF));
  Info.Height = WORD(std::clamp(height, 0, 0xFFFF));
}

void TObjectItem::DrawPlaceholder(HDC dc) const {
  const RECT r = ObjectRect();
  const HBRUSH brush = CreateSolidBrush(kPlaceholderColor);
  FrameRect(dc, &r, brush);
  const RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  // An object at most 4 pixels wide or high has no inside left and shows the frame alone.
  if (inner.left < inner.right && inner.top < inner.bottom) FillRect(dc, &inner, brush);
  DeleteObject(brush);
}

void TObjectItem::Repaint() const {
  const HWND window = settings_.Window;
  if (window == 0 || !Drawn) return;
  const RECT r = ObjectRect();
  InvalidateRect(window, &r, FALSE);
}

const BYTE* TObjectItem::PackedInfo() {
  WriteObjectInfo(Info, packed_.data());
  return packed_.data();
}

HGLOBAL TObjectItem::QueryLinkedData() const {
  const HWND window = settings_.Window;
  if (window == 0) return 0;
  return HGLOBAL(
      SendMessageW(window, FEN_QUERYDATAOBJ, Info.Kind, reinterpret_cast<LPARAM>(Info.Name.data())));
}

}  // namespace vxedit
