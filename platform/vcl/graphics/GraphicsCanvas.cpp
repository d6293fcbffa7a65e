/*
 * Draws on a device context through GDI while tracking, in state_, which of the canvas's own pen,
 * brush and font are selected into it. Each drawing call raises Changing, has RequiredState make
 * the context and select whatever is not yet valid, draws, and then raises Changed. A change to a
 * tool clears its state bit, so the next call that needs it selects it again. Queries and pen
 * moves take the same path through RequiredState but raise neither event.
 */
#include "platform/vcl/graphics/GraphicsCanvas.h"

#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

HGDIOBJ StockPen() { return GetStockObject(BLACK_PEN); }
HGDIOBJ StockBrush() { return GetStockObject(HOLLOW_BRUSH); }
HGDIOBJ StockFont() { return GetStockObject(SYSTEM_FONT); }

// Handle() asks for all four; DeselectHandles clears only the three objects, since SetHandle looks
// after csHandleValid itself.
constexpr TCanvasState kAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};
constexpr TCanvasState kObjectsValid{csFontValid, csPenValid, csBrushValid};

}  // namespace

TCanvas::TCanvas() : pen_(new TPen), brush_(new TBrush), font_(new TFont) {
  // These handlers are the only link from a tool to state_. Assigning another handler to a tool's
  // OnChange would leave the canvas drawing with the earlier selection.
  pen_->OnChange = [this](TPersistent*) { Unselect(csPenValid, StockPen()); };
  brush_->OnChange = [this](TPersistent*) { Unselect(csBrushValid, StockBrush()); };
  font_->OnChange = [this](TPersistent*) { Unselect(csFontValid, StockFont()); };
}

// Takes the tools out of the device context while they still exist; the members are destroyed
// after this body.
TCanvas::~TCanvas() { SetHandle(0); }

void TCanvas::Unselect(TCanvasStateItem item, HGDIOBJ stock) {
  // A set bit implies a device context, so handle_ is valid below. A clear bit means that the tool
  // is not selected and there is nothing to undo.
  if (!state_.Contains(item)) return;
  state_.Exclude(item);
  SelectObject(handle_, stock);
}

void TCanvas::DeselectHandles() {
  // The * is the set intersection: with none of the three selected, the context is left alone.
  if (handle_ == 0 || (state_ * kObjectsValid).Empty()) return;
  SelectObject(handle_, StockPen());
  SelectObject(handle_, StockBrush());
  SelectObject(handle_, StockFont());
  state_ = state_ - kObjectsValid;
}

HDC TCanvas::Handle() {
  // Only Changing is raised, because the caller does its drawing after this returns.
  Changing();
  RequiredState(kAllValid);
  return handle_;
}

void TCanvas::SetHandle(HDC dc) {
  if (handle_ == dc) return;
  if (handle_ != 0) {
    // Must come before handle_ is cleared, as it selects into the old context. With the object
    // bits gone, the next drawing call selects the tools into the new one.
    DeselectHandles();
    GetCurrentPositionEx(handle_, &penPos_);
    handle_ = 0;
    state_.Exclude(csHandleValid);
  }
  if (dc != 0) {
    state_.Include(csHandleValid);
    handle_ = dc;
    // Carries the pen position over from the previous context, so that a LineTo continues where
    // the last one ended.
    MoveToEx(handle_, penPos_.x, penPos_.y, nullptr);
  }
}

void TCanvas::RequiredState(TCanvasState required) {
  // With handle and font valid, a request for handle, pen and brush leaves only pen and brush to
  // select.
  TCanvasState needed = required - state_;
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    // An override has to supply the context through SetHandle; the base version does nothing,
    // which ends in the exception.
    CreateHandle();
    if (handle_ == 0) throw EInvalidOperation("Canvas does not allow drawing");
  }
  if (needed.Contains(csFontValid)) SelectFont();
  if (needed.Contains(csPenValid)) SelectPen();
  if (needed.Contains(csBrushValid)) SelectBrush();
  state_ = state_ + needed;
}

void TCanvas::SelectPen() {
  SelectObject(handle_, pen_->Handle());
  // The mode belongs to the context, not to the pen object, so it is set with each selection.
  SetROP2(handle_, PenModeRop2(pen_->Mode()));
}

void TCanvas::SelectBrush() {
  SelectObject(handle_, brush_->Handle());
  COLORREF color = ColorToRGB(brush_->Color());
  // Background colour and mode also govern text cells and the gaps of dashed lines and hatches: a
  // solid brush fills them, any other lets what is below show through.
  if (brush_->Style() == bsSolid) {
    SetBkColor(handle_, color);
    SetBkMode(handle_, OPAQUE);
  } else {
    SetBkColor(handle_, ~color);
    SetBkMode(handle_, TRANSPARENT);
  }
}

void TCanvas::SelectFont() {
  SelectObject(handle_, font_->Handle());
  SetTextColor(handle_, ColorToRGB(font_->Color()));
}

// The lambdas read handle_ only when draw() runs, after RequiredState has made it. If that raises,
// Changed is not reached.
template <class F>
void TCanvas::Draw(TCanvasState state, F&& draw) {
  Changing();
  RequiredState(state);
  draw();
  Changed();
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

POINT TCanvas::PenPos() {
  RequiredState({csHandleValid});
  POINT position;
  GetCurrentPositionEx(handle_, &position);
  return position;
}

RECT TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  RECT rect;
  GetClipBox(handle_, &rect);
  return rect;
}

COLORREF TCanvas::Pixels(int x, int y) {
  RequiredState({csHandleValid});
  return GetPixel(handle_, x, y);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  Draw({csHandleValid, csPenValid}, [&] { SetPixel(handle_, x, y, ColorToRGB(color)); });
}

void TCanvas::MoveTo(int x, int y) {
  RequiredState({csHandleValid});
  MoveToEx(handle_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  // The brush is required for the background colour and mode it sets, which a dashed pen uses in
  // its gaps.
  Draw({csHandleValid, csPenValid, csBrushValid}, [&] { ::LineTo(handle_, x, y); });
}

void TCanvas::Polyline(const POINT* points, int count) {
  Draw({csHandleValid, csPenValid, csBrushValid}, [&] { ::Polyline(handle_, points, count); });
}

void TCanvas::Polygon(const POINT* points, int count) {
  Draw({csHandleValid, csPenValid, csBrushValid}, [&] { ::Polygon(handle_, points, count); });
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  // GDI leaves out the right and bottom edges: (0, 0, 10, 10) covers pixels 0 to 9.
  Draw({csHandleValid, csPenValid, csBrushValid}, [&] { ::Rectangle(handle_, left, top, right, bottom); });
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  Draw({csHandleValid, csPenValid, csBrushValid},
       [&] { ::RoundRect(handle_, left, top, right, bottom, width, height); });
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  Draw({csHandleValid, csPenValid, csBrushValid}, [&] { ::Ellipse(handle_, left, top, right, bottom); });
}

void TCanvas::FillRect(const RECT& rect) {
  Draw({csHandleValid, csBrushValid}, [&] { ::FillRect(handle_, &rect, brush_->Handle()); });
}

void TCanvas::FrameRect(const RECT& rect) {
  Draw({csHandleValid, csBrushValid}, [&] { ::FrameRect(handle_, &rect, brush_->Handle()); });
}

void TCanvas::DrawFocusRect(const RECT& rect) {
  // GDI draws this by XOR, so a second call with the same rectangle removes it.
  Draw({csHandleValid, csBrushValid}, [&] { ::DrawFocusRect(handle_, &rect); });
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  TextOutA(handle_, x, y, text.data(), int(text.size()));
  // A text 40 pixels wide at x = 10 leaves the pen at 50.
  MoveTo(x + TextWidth(text), y);
  Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // RestoreDC brings back the clip region; without it, later drawing would stay confined to rect.
  int saved = SaveDC(handle_);
  if (brush_->Style() != bsClear) {
    // GetBkColor gives the colour SelectBrush has set, which for a solid brush is the brush's own.
    HBRUSH background = CreateSolidBrush(GetBkColor(handle_));
    ::FillRect(handle_, &rect, background);
    DeleteObject(background);
  }
  IntersectClipRect(handle_, rect.left, rect.top, rect.right, rect.bottom);
  int mode = SetBkMode(handle_, TRANSPARENT);
  TextOutA(handle_, x, y, text.data(), int(text.size()));
  SetBkMode(handle_, mode);
  RestoreDC(handle_, saved);
  Changed();
}

SIZE TCanvas::TextExtent(const std::string& text) {
  RequiredState({csHandleValid, csFontValid});
  SIZE size;
  GetTextExtentPoint32A(handle_, text.data(), int(text.size()), &size);
  return size;
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& canvas, const RECT& source) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // Calls RequiredState rather than Handle(), so the source, which is only read, raises no
  // Changing.
  canvas.RequiredState({csHandleValid, csBrushValid});
  StretchBlt(handle_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, canvas.handle_,
             source.left, source.top, source.right - source.left, source.bottom - source.top, copyMode_);
  Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  // A 32 x 16 graphic at (5, 5) gets the rectangle (5, 5, 37, 21), so it is not scaled.
  StretchDraw({x, y, x + graphic->Width(), y + graphic->Height()}, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic* graphic) {
  if (graphic == nullptr || graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  graphic->Draw(*this, rect);
  Changed();
}

void TCanvas::BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& source, TColor color) {
  if (bitmap == nullptr || bitmap->Empty()) return;
  // Computes D ^ (S & (P ^ D)): a white source pixel gives the brush, a black one keeps the
  // destination.
  constexpr DWORD kPatternWhereSource = 0x00E20746;  // DSPDxax
  int width = source.right - source.left;
  int height = source.bottom - source.top;
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  HDC bits = bitmap->Canvas()->Handle();
  HDC part = CreateCompatibleDC(0);
  HBITMAP partBitmap = CreateBitmap(width, height, 1, 24, nullptr);
  HGDIOBJ oldPart = SelectObject(part, partBitmap);
  BitBlt(part, 0, 0, width, height, bits, source.left, source.top, SRCCOPY);
  HBITMAP mask = MaskOf(part, width, height, ColorToRGB(color));
  HDC maskDc = CreateCompatibleDC(0);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  int destWidth = dest.right - dest.left;
  int destHeight = dest.bottom - dest.top;
  StretchBlt(handle_, dest.left, dest.top, destWidth, destHeight, part, 0, 0, width, height, SRCCOPY);
  // GDI expands a one-bit source with the text colour for 0 and the background colour for 1, so
  // black and white are needed for the raster operation to work as a mask.
  COLORREF text = SetTextColor(handle_, RGB(0, 0, 0));
  COLORREF background = SetBkColor(handle_, RGB(255, 255, 255));
  StretchBlt(handle_, dest.left, dest.top, destWidth, destHeight, maskDc, 0, 0, width, height,
             kPatternWhereSource);
  SetTextColor(handle_, text);
  SetBkColor(handle_, background);
  // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
  SelectObject(maskDc, oldMask);
  DeleteDC(maskDc);
  DeleteObject(mask);
  SelectObject(part, oldPart);
  DeleteDC(part);
  DeleteObject(partBitmap);
  Changed();
}
