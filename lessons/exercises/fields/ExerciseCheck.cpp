/*
 * Keeps, marks and paints a box the pupil clicks. Clicked changes value_ by the box's style,
 * CheckAnswer compares it with correctValue_, and Paint draws the outcome from value_,
 * answerState_ and hot_. Numbered boxes under one parent with the same group number exclude each
 * other, and a box can also clear its partner. Checking and showing the answer disable the box,
 * and Clear enables it again.
 */
#include "lessons/exercises/fields/ExerciseCheck.h"

#include <string>

#include "controls/style/StylePainter.h"
#include "graphics/device/ColorGradients.h"
#include "lessons/exercises/base/ExerDrawing.h"
#include "platform/vcl/forms/Screen.h"

namespace {

constexpr COLORREF kLightFace = RGB(240, 240, 240);
constexpr COLORREF kWrongFrame = RGB(208, 0, 0);
constexpr COLORREF kCrossColor = RGB(192, 0, 0);
constexpr COLORREF kTickColor = RGB(0, 128, 0);
constexpr int kStripSize = 13;

// Draws one rectangle a pixel thick per pass and shrinks it by a pixel on each side: width 2 on a
// 14 by 14 box gives outlines of 14 and then 12 pixels. The rect is a copy, so the caller's stays
// as it was.
void Frame(HDC dc, RECT rect, TColor color, int width) {
  for (int i = 0; i < width; ++i) {
    DrawEdgeLines(dc, rect, color, color);
    InflateRect(&rect, -1, -1);
  }
}

}  // namespace

TExerciseCheck::TExerciseCheck(TComponent* owner) : TCustomControl256(owner) {
  SetBounds(Left(), Top(), 14, 14);
  SetCursor(crHandPoint);
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents});
}

void TExerciseCheck::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  params.Style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void TExerciseCheck::SetValue(BYTE value) {
  value_ = value;
  Invalidate();
}

void TExerciseCheck::SetCheckStyle(BYTE style) {
  checkStyle_ = style;
  Invalidate();
}

void TExerciseCheck::SetNumbered(bool numbered) {
  numbered_ = numbered;
  Invalidate();
}

void TExerciseCheck::SetImages(TGraphic* p1, TGraphic* p2, TGraphic* p3, TGraphic* p4, TGraphic* p5,
                               TGraphic* p6) {
  images_ = {p1, p2, p3, p4, p5, p6};
  Invalidate();
}

void TExerciseCheck::SetAnswerState(BYTE state) {
  if (answerState_ == state) return;
  answerState_ = state;
  SetEnabled(state == asNormal);
  Invalidate();
}

void TExerciseCheck::ShowAnswer() {
  value_ = correctValue_;
  SetEnabled(false);
  Invalidate();
}

void TExerciseCheck::Clear() {
  SetAnswerState(asNormal);
  value_ = cvEmpty;
  // SetAnswerState returns early when the state is already normal, as after a right check or a
  // shown answer, so the box must be enabled here.
  SetEnabled(true);
  Invalidate();
}

bool TExerciseCheck::CheckAnswer() {
  bool right = false;
  if (checkStyle_ == 1) {
    // A box to be crossed is right when left empty too, because a click in this style can only
    // tick: correct value 2 with value 0 passes.
    right = (correctValue_ == cvCrossed && value_ != cvTicked) ||
            (correctValue_ == cvTicked && value_ == cvTicked);
  } else {
    right = value_ == correctValue_;
    // The verdict is already in right, so changing the value here affects only what is painted and
    // read afterwards.
    if (!right && numbered_ && value_ == cvTicked) value_ = cvCrossed;
  }
  // If the state stays normal, SetAnswerState does nothing, so the lock can't be left to it.
  SetEnabled(false);
  SetAnswerState(right ? asNormal : asWrong);
  Invalidate();
  return right;
}

// ---- Clicks

void TExerciseCheck::ClearGroup() {
  if (Parent() == nullptr) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto other = dynamic_cast<TExerciseCheck*>(Parent()->Controls(i));
    if (other == nullptr || other == this || !other->numbered_ || other->groupNumber_ != groupNumber_)
      continue;
    // Crossed boxes of the group keep their cross; only a tick is taken away.
    if (other->value_ == cvTicked) other->SetValue(cvEmpty);
  }
}

void TExerciseCheck::Clicked() {
  if (checkStyle_ == 1) {
    value_ = cvTicked;
  } else if (!numbered_) {
    // Each click moves on through empty, ticked and crossed: 0, 1, 2, then 0 again.
    value_ = BYTE((value_ + 1) % 3);
  } else if (value_ == cvTicked) {
    value_ = cvEmpty;
  } else {
    ClearGroup();
    value_ = cvTicked;
  }
  // SetValue doesn't run the click logic, so two boxes that are each other's partner don't call
  // back and forth.
  if (value_ == cvTicked && partner_ != nullptr) partner_->SetValue(cvEmpty);
  Invalidate();
}

// ---- Painting

void TExerciseCheck::PaintMark(TCanvas& canvas, TColor frame) {
  const HDC dc = canvas.Handle();
  const int cx = (ClientWidth() - 8) / 2;
  const int cy = (ClientHeight() - 8) / 2;
  if (checkStyle_ == 1) {
    const int x = (ClientWidth() - kStripSize) / 2;
    const int y = (ClientHeight() - kStripSize) / 2;
    DrawCheckBoxImage(dc, x, y, hot_ ? 1 : 0);
    if (value_ != cvTicked) return;
    if (answerState_ != asWrong) {
      DrawRadioImage(dc, x, y, true);
      return;
    }
    DrawRadioImage(dc, x, y, false);
    DrawCrossMark(dc, cx, cy, kCrossColor);
    return;
  }
  if (numbered_) {
    canvas.Pen()->SetColor(frame);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(ClientRect());
    canvas.TextOut(0, 0, std::to_string(groupNumber_));
  } else {
    Frame(dc, ClientRect(), frame, 2);
    if (hot_) Frame(dc, {2, 2, ClientWidth() - 2, ClientHeight() - 2}, GradientColor2(), 2);
  }
  if (value_ == cvTicked) DrawCheckMark(dc, cx, cy, kTickColor);
  if (value_ == cvCrossed) DrawCrossMark(dc, cx, cy, kCrossColor);
}

void TExerciseCheck::Paint() {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  if (ownerDrawBackground_ && OnDrawBackground) {
    OnDrawBackground(this, canvas);
  } else {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
  }
  const HDC dc = canvas->Handle();
  if (checkStyle_ != 1)
    VColorGradient(dc, ChangeColorLight(kLightFace, -10), kLightFace, 0, 0, ClientWidth(), ClientHeight());
  // Plain boxes use entries 0 to 2 and numbered ones 3 to 5: a crossed numbered box takes 3 + 2 =
  // 5. The limit of 2 keeps a larger value inside the array.
  TGraphic* picture = images_[std::size_t((numbered_ ? 3 : 0) + std::min<int>(value_, 2))];
  if (picture != nullptr && !picture->Empty()) {
    canvas->Draw(0, 0, picture);
    return;
  }
  PaintMark(*canvas, answerState_ == asWrong ? TColor(kWrongFrame) : ShadColor());
}

void TExerciseCheck::Dispatch(TMessage& message) {
  if (ForwardWheel(this, message)) return;
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      if (Enabled()) Clicked();
      return;
    case WM_MOUSEMOVE: {
      TCustomControl256::Dispatch(message);
      const RECT client = ClientRect();
      const bool hot =
          PtInRect(&client, POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)}) != FALSE;
      if (hot != hot_) {
        hot_ = hot;
        Invalidate();
      }
      // Capture keeps the moves coming once the mouse has left the box, so the hot look can be
      // taken off; that same move then releases the capture.
      SetMouseCapture(hot);
      return;
    }
    default:
      TCustomControl256::Dispatch(message);
  }
}
