/*
 * Draws a panel from the outside in: outer bevel, border in the panel's colour, inner bevel, then
 * the filled middle with the caption. FrameWidth adds up the same three bands for ClientRect, so
 * Paint and the client area must change together. Setters that alter a band realign the child
 * controls as well as repainting.
 */
#include "platform/vcl/controls/panels/Panel.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "platform/vcl/controls/base/Frame3D.h"

namespace {

// Every cut but bvLowered gets the raised colours, bvSpace included.
TColor TopColor(TBevelCut cut) { return cut == bvLowered ? clBtnShadow : clBtnHighlight; }
TColor BottomColor(TBevelCut cut) { return cut == bvLowered ? clBtnHighlight : clBtnShadow; }

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 185, 41);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
  SetParentColor(false);
  SetColor(clBtnFace);
}

// A bevel set to bvNone takes no room. With both bevels on, a bevel width of 2 and a border of 3,
// the frame is 2 + 3 + 2 = 7.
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
  // Starts from the full size, as ClientRect already excludes the bands drawn here. Each Frame3D
  // call must leave rect inside what it drew, for the next step to use.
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
  // Indexed by TAlignment, so the order must match that enum.
  static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  std::string text = Caption();
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect,
            DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | kAlign[alignment_]);
}

void TPanel::Dispatch(TMessage& message) {
  TCustomControl::Dispatch(message);
  if (message.Msg == CM_TEXTCHANGED) Invalidate();
}
