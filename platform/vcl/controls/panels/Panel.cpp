#include "platform/vcl/controls/panels/Panel.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"

namespace {

TColor TopColor(TBevelCut cut) { return cut == bvLowered ? clBtnShadow : clBtnHighlight; }
TColor BottomColor(TBevelCut cut) { return cut == bvLowered ? clBtnHighlight : clBtnShadow; }

}  // namespace

void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  --rect.bottom;
  --rect.right;
  for (int i = 0; i < width; ++i) {
    canvas->Pen()->SetColor(topColor);
    POINT top[] = {{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}};
    canvas->Polyline(top, 3);
    canvas->Pen()->SetColor(bottomColor);
    POINT bottom[] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left - 1, rect.bottom}};
    canvas->Polyline(bottom, 3);
    ++rect.left;
    ++rect.top;
    --rect.right;
    --rect.bottom;
  }
  ++rect.bottom;
  ++rect.right;
}

// --- TPanel

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 185, 41);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
  SetParentColor(false);
  SetColor(clBtnFace);
}

int TPanel::FrameWidth() const {
  return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + borderWidth_ + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

RECT TPanel::ClientRect() const {
  RECT rect = TCustomControl::ClientRect();
  int frame = FrameWidth();
  return {rect.left + frame, rect.top + frame, rect.right - frame, rect.bottom - frame};
}

void TPanel::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(int width) {
  bevelWidth_ = std::max(width, 1);
  Realign();
  Invalidate();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = std::max(width, 0);
  Realign();
  Invalidate();
}

void TPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TPanel::Paint() {
  TCanvas* canvas = Canvas();
  RECT rect{0, 0, Width(), Height()};
  if (bevelOuter_ != bvNone)
    Frame3D(canvas, rect, TopColor(bevelOuter_), BottomColor(bevelOuter_), bevelWidth_);
  Frame3D(canvas, rect, Color(), Color(), borderWidth_);
  if (bevelInner_ != bvNone)
    Frame3D(canvas, rect, TopColor(bevelInner_), BottomColor(bevelInner_), bevelWidth_);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  if (Caption().empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(Font());
  static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  std::string text = Caption();
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect,
            DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | kAlign[alignment_]);
}

void TPanel::Dispatch(TMessage& message) {
  TCustomControl::Dispatch(message);
  if (message.Msg == CM_TEXTCHANGED) Invalidate();
}

// --- TBevel

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  TColor top = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor bottom = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = Width();
  int h = Height();
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  RECT rect{0, 0, w, h};
  switch (shape_) {
    case bsBox:
      Frame3D(canvas, rect, top, bottom, 1);
      break;
    case bsFrame: {
      RECT outer{1, 1, w, h};
      Frame3D(canvas, outer, bottom, bottom, 1);
      RECT inner{0, 0, w - 1, h - 1};
      Frame3D(canvas, inner, top, top, 1);
      break;
    }
    case bsTopLine:
      line(top, 0, 0, w, 0);
      line(bottom, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(top, 0, h - 2, w, h - 2);
      line(bottom, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(top, 0, 0, 0, h);
      line(bottom, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(top, w - 2, 0, w - 2, h);
      line(bottom, w - 1, 0, w - 1, h);
      break;
    case bsSpacer:
      break;
  }
}

// --- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture) {
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TPersistent*) { PictureChanged(); };
}

TImage::~TImage() { picture_->OnChange = nullptr; }

TCanvas* TImage::Canvas() {
  TBitmap* bitmap = picture_->Bitmap();
  if (bitmap->Empty()) bitmap->SetSize(Width(), Height());
  return bitmap->Canvas();
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  PictureChanged();
}

void TImage::SetCenter(bool center) {
  center_ = center;
  PictureChanged();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  PictureChanged();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  PictureChanged();
}

void TImage::PictureChanged() {
  if (drawing_) return;
  TGraphic* graphic = picture_->Graphic();
  if (graphic != nullptr) {
    drawing_ = true;
    graphic->SetTransparent(transparent_);
    drawing_ = false;
    if (autoSize_ && !graphic->Empty()) SetBounds(Left(), Top(), graphic->Width(), graphic->Height());
  }
  SetControlStyle(graphic != nullptr && !transparent_ &&
                          (stretch_ || (graphic->Width() >= Width() && graphic->Height() >= Height()))
                      ? ControlStyle().Include(csOpaque)
                      : ControlStyle().Exclude(csOpaque));
  Invalidate();
}

RECT TImage::DestRect() const {
  TGraphic* graphic = picture_->Graphic();
  if (stretch_) return {0, 0, Width(), Height()};
  int w = graphic->Width();
  int h = graphic->Height();
  if (center_) return {(Width() - w) / 2, (Height() - h) / 2, (Width() - w) / 2 + w, (Height() - h) / 2 + h};
  return {0, 0, w, h};
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  drawing_ = true;
  TGraphicControl::Canvas()->StretchDraw(DestRect(), graphic);
  drawing_ = false;
}

// --- TPaintBox

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  Canvas()->Font()->Assign(Font());
  Canvas()->Brush()->SetColor(Color());
  if (OnPaint) OnPaint(this);
}
