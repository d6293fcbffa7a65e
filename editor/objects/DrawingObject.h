// Drawings (kind 7): a line, rectangle or ellipse dragged out in the
// editor, floating outside the text flow.
#pragma once

#include "editor/objects/ObjectItem.h"

namespace vxedit {

// On disk, 21 bytes: u8 shape, i32 signed width and i32 signed height (the
// direction of the drag), u16 line width in line units (half points), u32
// line colour, u32 fill colour, u8 outline, u8 filled.
constexpr std::size_t kDrawingDataSize = 21;
enum : BYTE { SHAPE_LINE = 0, SHAPE_RECTANGLE = 1, SHAPE_ELLIPSE = 2 };
struct TDrawingData {
  BYTE Shape = SHAPE_LINE;
  LONG Width = 0;
  LONG Height = 0;
  WORD LineWidth = 2;
  COLORREF LineColor = 0;
  COLORREF FillColor = 0xFFFFFF;
  BYTE Outline = 1;
  BYTE Filled = 0;
};

// The shape in the rectangle, a line from the corner the drag started at;
// the pen is drawn inside the frame, and a line always has one.
void DrawShape(HDC dc, const RECT& r, const TDrawingData& data, int penWidth);

class TDrawingObj final : public TObjectItem {
 public:
  explicit TDrawingObj(TObjectSettings& settings);
  // Placed where the rectangle was dragged: floating, its left distance
  // the rectangle's left edge in points, its top the rectangle's top.
  void Place(const RECT& dragged, const TDrawingData& data);
  const TDrawingData& Drawing() const { return data_; }
  void SetDrawing(const TDrawingData& data) { data_ = data; }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;

 protected:
  std::size_t DataBytes() const override { return kDrawingDataSize; }
  void WriteData(BYTE* out) const override;

 private:
  TDrawingData data_;
};

}  // namespace vxedit
