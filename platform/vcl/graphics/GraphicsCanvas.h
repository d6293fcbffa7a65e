// TCanvas: drawing on a device context with a pen, a brush and a font that
// are selected into it only when a drawing call needs them, and deselected
// as soon as they change.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/Graphics.h"

class TGraphic;

class EInvalidOperation final : public Exception {
 public:
  using Exception::Exception;
};

enum TCanvasStateItem { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStateItem>;

constexpr DWORD cmSrcCopy = SRCCOPY;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context with pen, brush and font selected; made by
  // CreateHandle when there is none (EInvalidOperation "Canvas does not
  // allow drawing" when none can be had).
  HDC Handle();
  // The canvas does not own the device context.
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return handle_ != 0; }

  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }
  TFont* Font() const { return font_.get(); }
  void SetPen(const TPen* pen) { pen_->Assign(pen); }
  void SetBrush(const TBrush* brush) { brush_->Assign(brush); }
  void SetFont(const TFont* font) { font_->Assign(font); }
  DWORD CopyMode() const { return copyMode_; }
  void SetCopyMode(DWORD rop) { copyMode_ = rop; }

  POINT PenPos();
  void SetPenPos(POINT position) { MoveTo(position.x, position.y); }
  RECT ClipRect();
  COLORREF Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const POINT* points, int count);
  void Polygon(const POINT* points, int count);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  void RoundRect(int left, int top, int right, int bottom, int width, int height);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
  void FillRect(const RECT& rect);
  void FrameRect(const RECT& rect);
  void DrawFocusRect(const RECT& rect);
  // 8-bit text at (x, y); the pen position moves to its end.
  void TextOut(int x, int y, const std::string& text);
  // Text clipped to rect, whose background is filled first unless the brush
  // is clear.
  void TextRect(const RECT& rect, int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  // Stretches source of canvas onto dest with CopyMode.
  void CopyRect(const RECT& dest, TCanvas& canvas, const RECT& source);
  // The graphic at its own size (nothing for nil or an empty one).
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const RECT& rect, TGraphic* graphic);
  // Copies source of bitmap onto dest with the pixels of color replaced by
  // the brush.
  void BrushCopy(const RECT& dest, class TBitmap* bitmap, const RECT& source, TColor color);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Asked for a device context when a drawing call finds none.
  virtual void CreateHandle() {}
  void RequiredState(TCanvasState state);
  virtual void Changing();
  virtual void Changed();

 private:
  // One drawing call between Changing and Changed, with state required.
  template <class F>
  void Draw(TCanvasState state, F&& draw);
  void DeselectHandles();
  void SelectPen();
  void SelectBrush();
  void SelectFont();
  void Unselect(TCanvasStateItem item, HGDIOBJ stock);

  HDC handle_ = 0;
  TCanvasState state_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TFont> font_;
  DWORD copyMode_ = cmSrcCopy;
  POINT penPos_;
};
