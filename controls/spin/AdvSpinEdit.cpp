/*
 * Steps a numeric value and keeps the button, the text area and the border in line with the
 * window. Clicks and arrow keys take one path: the button's Fire calls OnEvent, which runs Step,
 * which sets the value and raises OnSpin. Relayout runs when the window is created, resized or
 * given another font. The hot state is kept in hot_, changed by mouse moves and focus loss, and
 * turned into a border after each paint.
 */
#include "controls/spin/AdvSpinEdit.h"

#include "controls/style/ScreenText.h"
#include "controls/style/StylePainter.h"
#include "platform/stdctrls/edit/EditClass.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

constexpr int kButtonWidth = 12;
constexpr int kButtonHeight = 17;

}  // namespace

TAdvSpinEdit::TAdvSpinEdit(TComponent* owner) : TNumEdit256(owner), button_(new TAdvSpinButton(this)) {
  TControlStyle style = ControlStyle();
  // Otherwise setting the control's name could also put that name into the edit as its text.
  SetControlStyle(style.Exclude(csSetCaption));
  button_->SetBounds(0, 0, kButtonWidth, kButtonHeight);
  button_->SetCursor(crArrow);
  button_->SetParent(this);
  button_->SetSpinEdit(this);
  button_->OnEvent = [this](TPersistent*, TSpinEvent event) { Step(event); };
  button_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TAdvSpinEdit::SetHotTrack(bool hotTrack) {
  if (hotTrack_ == hotTrack) return;
  hotTrack_ = hotTrack;
  Invalidate();
}

void TAdvSpinEdit::CreateParams(TCreateParams& params) {
  TNumEdit256::CreateParams(params);
  // EM_SETRECTNP works only on multiline edits, so SetFormatRect depends on ES_MULTILINE.
  // WS_CLIPCHILDREN keeps the edit from drawing over the button.
  params.Style |= WS_CLIPCHILDREN | ES_MULTILINE | ES_RIGHT;
}

void TAdvSpinEdit::CreateWnd() {
  TNumEdit256::CreateWnd();
  Relayout();
}

void TAdvSpinEdit::Step(TSpinEvent event) {
  const float value = float(GetValue());
  // Min and Max both 0 mean no limits. Otherwise only the limit in the step's direction is
  // applied: with Max 10, 9.5 plus 1 ends at 10.
  const bool limited = Min() != 0 || Max() != 0;
  float next = 0;
  if (event == seDecrease) {
    next = value - increasement_;
    if (limited && next < Min()) next = Min();
  } else {
    next = value + increasement_;
    if (limited && next > Max()) next = Max();
  }
  SetValue(next);
  // A step that is stopped at the limit leaves next equal to value and raises no event.
  if (OnSpin && next != value) OnSpin(this);
}

int TAdvSpinEdit::MinimumHeight() const {
  const int text = ScreenTextHeight(Font()->Handle());
  // A text height of 16 gives 16 + 4 = 20, plus both border lines when there is a border.
  return text + text / 4 + (BorderStyle() == bsSingle ? 2 * GetSystemMetrics(SM_CYBORDER) : 0);
}

void TAdvSpinEdit::Relayout() {
  if (!HandleAllocated()) return;
  if (Height() < MinimumHeight()) {
    // The new size brings a WM_SIZE, which calls Relayout again; that second pass, now high
    // enough, places the button, so this one stops here.
    SetBounds(Left(), Top(), Width(), MinimumHeight());
    return;
  }
  const int width = button_->Width();
  // A single border is the 3-D client edge, two pixels a side.
  if (BorderStyle() == bsSingle)
    button_->SetBounds(Width() - 4 - width, 0, width, Height() - 4);
  else
    button_->SetBounds(Width() - width, 0, width, Height());
  SetFormatRect();
}

void TAdvSpinEdit::SetFormatRect() {
  const RECT rect{2, 0, ClientWidth() - button_->Width() - 2, ClientHeight() + 1};
  SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
  // The edit control may adjust the rectangle it was given, so the one in effect is read back;
  // FitsAfter measures against it.
  SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatRect_));
}

bool TAdvSpinEdit::FitsAfter(char c) {
  std::string text = Text();
  // Both clamps keep replace within the string, which would throw for a start past its end. With
  // the "2" of "120" selected, typing 5 measures "150".
  const std::size_t start = std::min(std::size_t(SelStart()), text.size());
  text.replace(start, std::min(std::size_t(SelLength()), text.size() - start), 1, c);
  return ScreenTextWidth(Font()->Handle(), text) <= formatRect_.right - formatRect_.left;
}

void TAdvSpinEdit::TrackMouse(POINT point) {
  if (!hotTrack_) return;
  const RECT client = ClientRect();
  bool hot = PtInRect(&client, point);
  // While the edit holds the capture, the button gets no mouse messages. Letting it go over the
  // button's strip is what makes the button clickable.
  if (point.x >= ClientWidth() - button_->Width()) {
    hot = false;
    if (GetCapture() == Handle()) ReleaseCapture();
  }
  if (hot == hot_) return;
  hot_ = hot;
  button_->SetFlatLook(!hot);
  // Once the pointer is outside, an edit without the capture gets no more moves and would stay
  // lit.
  if (hot)
    SetCapture(Handle());
  else if (GetCapture() == Handle())
    ReleaseCapture();
  Invalidate();
}

void TAdvSpinEdit::DrawHotBorder() {
  if (!hotTrack_ || BorderStyle() != bsSingle) return;
  // A held button has the capture itself, so the edit counts as lit during a repeat even though
  // hot_ is false over the button.
  const bool lit = hot_ || Focused() || GetCapture() == button_->Handle();
  button_->SetFlatLook(!lit);
  if (lit)
    DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
  else
    DrawBorderFlat(Handle(), PaletteHandle(), BackColor(), Color());
}

void TAdvSpinEdit::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
      // The step replaces the edit's own handling of these keys, which would move the caret
      // between lines.
      if (message.WParam == VK_UP || message.WParam == VK_DOWN) {
        button_->Fire(message.WParam == VK_UP ? seIncrease : seDecrease);
        return;
      }
      break;
    case WM_CHAR: {
      const auto c = static_cast<unsigned char>(message.WParam);
      // Control characters such as backspace (8) go through unmeasured; a printable one that would
      // overflow the text area is dropped.
      if (c >= 32 && !FitsAfter(char(c))) return;
      break;
    }
    case WM_SETFOCUS:
      TNumEdit256::Dispatch(message);
      if (hotTrack_) button_->SetFlatLook(false);
      Invalidate();
      return;
    case WM_KILLFOCUS:
      TNumEdit256::Dispatch(message);
      hot_ = false;
      if (hotTrack_) button_->SetFlatLook(true);
      Invalidate();
      return;
    case WM_MOUSEMOVE:
      TNumEdit256::Dispatch(message);
      TrackMouse({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
      return;
    case WM_PAINT:
    // The border lies outside the client area, yet Invalidate brings only WM_PAINT. Drawing it
    // after both messages, on top of the inherited painting, lets a change of the hot state show.
    case WM_NCPAINT:
      TNumEdit256::Dispatch(message);
      DrawHotBorder();
      return;
    case WM_SIZE:
      TNumEdit256::Dispatch(message);
      Relayout();
      return;
    case CM_COLORCHANGED:
      TNumEdit256::Dispatch(message);
      button_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
      return;
    case CM_FONTCHANGED:
      TNumEdit256::Dispatch(message);
      Relayout();
      return;
    default:
      break;
  }
  TNumEdit256::Dispatch(message);
}
