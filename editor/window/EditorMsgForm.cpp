/*
 * Builds a borderless message form in code, sizes it to its text and paints its rounded frame,
 * message and icon. The constructor creates the controls and the eight buttons, then shows OK
 * alone. SetMessage measures the text and sets the form's size; LayoutButtons places the visible
 * buttons and widens the form when the row needs more room. SetMessage and a changed SetButtons
 * both call LayoutButtons, so they can come in either order. StandOver reads the finished size and
 * belongs after them. Each WM_SIZE cuts the window region anew.
 */
#include "editor/window/EditorMsgForm.h"

#include <algorithm>
#include <memory>

#include "controls/scheme/ColorScheme.h"
#include "editor/window/EditorMessageBox.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/resources/Icons.h"

using namespace vxedit;

namespace {

constexpr int kCorner = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 22;
constexpr int kGap = 4;
constexpr int kGlyph = 16;

struct TButtonText {
  WORD Bit;
  const char* Caption;
  TModalResult Result;
};

// The order here has no effect on the form: lookups go by bit, and kRow gives the order of the
// row.
constexpr TButtonText kButtonTexts[] = {
    {EMB_YES, "&Yes", mrYes},          {EMB_NO, "&No", mrNo},          {EMB_OK, "OK", mrOk},
    {EMB_CANCEL, "Cancel", mrCancel},  {EMB_ABORT, "&Abort", mrAbort}, {EMB_RETRY, "&Retry", mrRetry},
    {EMB_IGNORE, "&Ignore", mrIgnore}, {EMB_ALL, "&All", mrAll},
};

// The bit must be a single one that the table holds, because the search result is dereferenced
// without a test for the end. A new kRow entry therefore needs an entry in the table too.
const TButtonText& TextOf(WORD bit) {
  return *std::find_if(std::begin(kButtonTexts), std::end(kButtonTexts),
                       [bit](const TButtonText& t) { return t.Bit == bit; });
}

// Several buttons of one box can qualify: a box with No and Cancel marks both as cancel buttons.
bool IsCancelButton(WORD bit) { return bit == EMB_NO || bit == EMB_CANCEL || bit == EMB_IGNORE; }

LPCWSTR StockIcon(int kind) {
  switch (kind) {
    case EMB_ICON_WARNING:
      return IDI_WARNING;
    case EMB_ICON_ERROR:
      return IDI_ERROR;
    case EMB_ICON_INFORMATION:
      return IDI_INFORMATION;
    case EMB_ICON_QUESTION:
      return IDI_QUESTION;
    default:
      return IDI_WINLOGO;
  }
}

// The dark and the light state of the buttons' glyph side by side.
std::unique_ptr<TBitmap> MakeGlyph(TColor back) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(2 * kGlyph, kGlyph);
  TCanvas* canvas = glyph->Canvas();
  canvas->Brush()->SetColor(back);
  canvas->FillRect({0, 0, 2 * kGlyph, kGlyph});
  const TColor dots[] = {TColor(0x606060), TColor(0x0080FF)};
  // Each dot is 8 pixels wide, centred in its 16-pixel cell: cell 0 spans x 4 to 12, cell 1 x 20
  // to 28.
  for (int cell = 0; cell < 2; ++cell) {
    canvas->Brush()->SetColor(dots[cell]);
    canvas->Pen()->SetColor(dots[cell]);
    canvas->Ellipse(cell * kGlyph + 4, 4, cell * kGlyph + 12, 12);
  }
  return glyph;
}

}  // namespace

// This order is both the left-to-right order on the form and the order of preference in
// FirstResult.
const TEditorMsgFrm::TButtonSlot TEditorMsgFrm::kRow[8] = {
    {&TEditorMsgFrm::cmdOK, EMB_OK},         {&TEditorMsgFrm::cmdYes, EMB_YES},
    {&TEditorMsgFrm::cmdNo, EMB_NO},         {&TEditorMsgFrm::cmdRetry, EMB_RETRY},
    {&TEditorMsgFrm::cmdIgnore, EMB_IGNORE}, {&TEditorMsgFrm::cmdAbort, EMB_ABORT},
    {&TEditorMsgFrm::cmdAll, EMB_ALL},       {&TEditorMsgFrm::cmdCancel, EMB_CANCEL},
};

TEditorMsgFrm::TEditorMsgFrm(TComponent* owner) : TDecoForm(owner) {
  DecoCaption()->SetVisible(false);
  SetBorderStyle(bsNone);
  SetClientWidth(324);
  SetClientHeight(106);
  SetCaption(Application->Title());
  ColorManager1 = new TColorManager(this);
  const bool fewColours = ScreenBitsPerPixel() < 16;
  // Below 16 bits per pixel the system's button colours replace the current scheme, and the
  // buttons get neither glyph nor hot tracking.
  if (fewColours) {
    ColorManager1->SetColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
  } else {
    ColorManager1->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  }
  const std::string face = Screen->Fonts()->IndexOf("Tahoma") >= 0 ? "Tahoma" : "Arial";

  PanMessage = new TPaintBox(this);
  PanMessage->SetParent(this);
  PanMessage->SetBounds(48, 6, 270, 64);
  PanMessage->Font()->SetName(face);
  PanMessage->Font()->SetHeight(-11);
  PanMessage->OnPaint = [this](TPersistent*) { PaintMessage(); };
  IconCaption = new TPaintBox(this);
  IconCaption->SetParent(this);
  IconCaption->SetBounds(6, 6, 40, 41);
  IconCaption->OnPaint = [this](TPersistent*) { PaintIcon(); };
  TheLine = new TBevel(this);
  TheLine->SetParent(this);
  TheLine->SetShape(bsBottomLine);
  TheLine->SetBounds(48, 68, 270, 2);

  // Drawn on the back colour, so ColorManager1 must have its colours by now.
  const std::unique_ptr<TBitmap> glyph = MakeGlyph(ColorManager1->BackColor());
  for (const TButtonSlot& slot : kRow) {
    TPicButton* button = MakeButton(slot.Bit);
    button->Font()->SetName(face);
    if (!fewColours) {
      button->SetGlyph(glyph.get());
      button->SetNumGlyph(2);
    }
    button->SetHotTrack(!fewColours);
    this->*slot.Button = button;
  }
  SetColors(0, ColorManager1->BackColor(), ColorManager1->HighColor(), ColorManager1->ShadColor());
  // Comes last: it walks all the button pointers and lays the row out against PanMessage and
  // TheLine. As buttons_ is still 0, the early return for an unchanged set does not apply.
  SetButtons(EMB_OK);
}

TEditorMsgFrm::~TEditorMsgFrm() = default;

TPicButton* TEditorMsgFrm::MakeButton(WORD bit) {
  const TButtonText& text = TextOf(bit);
  auto* button = new TPicButton(this);
  button->SetParent(this);
  button->SetBounds(0, 0, kButtonWidth, kButtonHeight);
  button->SetCaption(text.Caption);
  button->SetModalResult(text.Result);
  button->SetCancel(IsCancelButton(bit));
  button->SetFlat(true);
  button->SetLayout(blLeft);
  button->Font()->SetHeight(-11);
  button->Font()->SetStyle(TFontStyles{fsBold});
  return button;
}

void TEditorMsgFrm::CreateParams(TCreateParams& params) {
  TDecoForm::CreateParams(params);
  // Of the inherited style only the visible and disabled bits survive, which drops any caption,
  // border or child style.
  params.Style = (params.Style & (WS_VISIBLE | WS_DISABLED)) | WS_POPUP;
  params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  params.WndParent = 0;
}

void TEditorMsgFrm::SetIcon(int kind) {
  // LoadIconW hands out shared stock icons, so icon_ is replaced without being destroyed.
  icon_ = LoadIconW(0, StockIcon(kind));
  IconCaption->Invalidate();
}

void TEditorMsgFrm::SetButtons(WORD buttons) {
  if (buttons == buttons_) return;
  buttons_ = buttons;
  for (const TButtonSlot& slot : kRow) (this->*slot.Button)->SetVisible((buttons & slot.Bit) != 0);
  LayoutButtons();
}

int TEditorMsgFrm::FirstResult() const {
  // For Yes and No this gives mrYes, since Yes stands before No in kRow.
  for (const TButtonSlot& slot : kRow)
    if (buttons_ & slot.Bit) return TextOf(slot.Bit).Result;
  return mrCancel;
}

void TEditorMsgFrm::StandOver(HWND owner) {
  RECT over{0, 0, Screen->Width(), Screen->Height()};
  if (IsWindow(owner)) GetWindowRect(owner, &over);
  const int left = (over.left + over.right - Width()) / 2;
  const int top = (over.top + over.bottom - Height()) / 2;
  // The inner max keeps the upper bound at 0 or more when the box is larger than the screen;
  // std::clamp needs its bounds in order.
  SetBounds(std::clamp(left, 0, std::max(0, Screen->Width() - Width())),
            std::clamp(top, 0, std::max(0, Screen->Height() - Height())), Width(), Height());
}

void TEditorMsgFrm::SetMessage(const std::u16string& text) {
  message_ = text;
  RECT measured{0, 0, 0, 0};
  const HDC dc = GetDC(0);
  {
    // Measured in the font PaintMessage draws with. The block ends the selection while the DC is
    // still held.
    const TSelection font(dc, PanMessage->Font()->Handle());
    // DT_CALCRECT measures without drawing. Without DT_WORDBREAK a line ends only at a line break
    // in the text, so long lines widen the box.
    DrawTextW(dc, reinterpret_cast<const WCHAR*>(text.c_str()), -1, &measured, DT_CALCRECT);
  }
  ReleaseDC(0, dc);
  // A text of 200 by 26 gives a panel of 216 by 42 and a client area of 272 by 86; short texts get
  // at least 150 by 32.
  const int width = std::max<int>(measured.right - measured.left + 16, 150);
  const int height = std::max<int>(measured.bottom - measured.top + 16, 32);
  PanMessage->SetBounds(48, 6, width, height);
  SetClientWidth(width + 56);
  SetClientHeight(height + 44);
  IconCaption->SetHeight(height);
  TheLine->SetBounds(48, PanMessage->Top() + height - TheLine->Height() + 2, width, TheLine->Height());
  LayoutButtons();
  PanMessage->Invalidate();
}

void TEditorMsgFrm::LayoutButtons() {
  const int top = PanMessage->Top() + PanMessage->Height() + 8;
  // Starting one gap below zero cancels the gap counted after the last button: three 80-pixel
  // buttons give 3 * 84 - 4 = 248.
  int row = -kGap;
  for (const TButtonSlot& slot : kRow)
    if (buttons_ & slot.Bit) row += cmdOK->Width() + kGap;
  // Widens but never narrows; SetMessage sets the width from the text before it calls this. Four
  // buttons need 332, so a 270-pixel panel grows to 332 and the client area to 388.
  if (row > PanMessage->Width()) {
    PanMessage->SetWidth(row);
    TheLine->SetWidth(row);
    SetClientWidth(row + 56);
  }
  // With no buttons row is still negative, hence the max.
  int left = (ClientWidth() - std::max(row, 0)) / 2;
  for (const TButtonSlot& slot : kRow) {
    TPicButton* button = this->*slot.Button;
    button->SetTop(top);
    if (!(buttons_ & slot.Bit)) continue;
    button->SetLeft(left);
    left += button->Width() + kGap;
  }
}

void TEditorMsgFrm::ShapeWindow() {
  if (!HandleAllocated()) return;
  // The extra pixel is there because a region leaves out its right and bottom edges. Windows owns
  // the region once it is set, so it is not deleted here.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, ClientWidth() + 1, ClientHeight() + 1, kCorner, kCorner),
               TRUE);
}

void TEditorMsgFrm::Dispatch(TMessage& message) {
  TDecoForm::Dispatch(message);
  // After the base class has handled the message, so the region is cut from the new client size.
  if (message.Msg == WM_SIZE) ShapeWindow();
}

void TEditorMsgFrm::Paint() {
  const HDC dc = Canvas()->Handle();
  const TScopedPen pen(dc, RGB(0, 0, 0), 2);
  // Declared before the selection, so it is destroyed after it and not while still selected.
  const TOwnedBrush brush(CreateSolidBrush(ColorToRGB(ColorManager1->BackColor())));
  const TSelection selected(dc, brush.get());
  RoundRect(dc, 1, 1, ClientWidth(), ClientHeight(), kCorner, kCorner);
}

void TEditorMsgFrm::PaintMessage() {
  TCanvas* canvas = PanMessage->Canvas();
  canvas->Brush()->SetColor(ColorManager1->BackColor());
  RECT box{0, 0, PanMessage->Width(), PanMessage->Height()};
  canvas->FillRect(box);
  canvas->Font()->Assign(PanMessage->Font());
  const HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  // Takes 14 pixels off the width and 12 off the height, within the 16 that SetMessage added to
  // each, so the measured text still fits.
  InflateRect(&box, -7, -6);
  DrawTextW(dc, reinterpret_cast<const WCHAR*>(message_.c_str()), -1, &box, DT_WORDBREAK | DT_CENTER);
}

void TEditorMsgFrm::PaintIcon() {
  TCanvas* canvas = IconCaption->Canvas();
  canvas->Brush()->SetColor(ColorManager1->BackColor());
  canvas->FillRect({0, 0, IconCaption->Width(), IconCaption->Height()});
  // Centres a 32-pixel icon: a height of 42 puts it at y 5. Nothing is drawn until SetIcon has
  // loaded an icon.
  if (icon_ != 0) DrawIcon(canvas->Handle(), 0, (IconCaption->Height() - 32) / 2, icon_);
}
