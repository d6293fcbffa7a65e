/*
 * Builds the symbol dialog in code and runs it modally. A face picked in the list goes to the
 * map's font, and a character picked in the map comes back through OnChange, where ShowCode writes
 * its number into the label. A double click on the map ends the dialog as OK does.
 * SelectSymbolDialog sets the colours and the choice before showing the form and reads the map
 * afterwards, while the form still exists.
 */
#include "editor/dialogs/symbols/SymbolDlg.h"

#include "controls/scheme/ColorScheme.h"
#include "foundation/fonts/FontInstalled.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "ui/fontdlg/SelectorLook.h"

namespace vxedit {

namespace {

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 211;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kRowTop = 26;
constexpr int kMapTop = 54;
constexpr int kStripTop = 190;
constexpr int kTextHeight = 16;
// A Windows face name field holds 32 characters with its closing zero.
constexpr std::size_t kFaceLimit = 31;
const TColor kPurple = TColor(0x800080);

}  // namespace

TSymbolDlg::TSymbolDlg(TComponent* owner) : TDecoForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption("Select Symbol");
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  if (IsFontInstalled("Tahoma")) Font()->SetName("Tahoma");
  DecoCaption()->SetBounds(0, 0, kClientWidth, 20);
  DecoCaption()->Font()->SetColor(clWhite);
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  DecoCaption()->SetCaptionW(u"Chọn ký hiệu");
  AddWideLabel(this, {"Font chữ:", 8, kRowTop + 3, 60, kTextHeight});
  cbFont_ = PlaceControl<TAdvFontComboBox>(this, this, 70, kRowTop, 200, 21);
  cbFont_->SetTabStop(true);
  // Uses map_, which is created further down, so no face may be picked before then. An index below
  // 0 means no entry is selected. The focus returns to the map so that the arrow keys work at
  // once.
  cbFont_->OnClick = [this](TPersistent*) {
    const int index = cbFont_->ItemIndex();
    if (index < 0) return;
    map_->Font()->SetName(cbFont_->Items()->Strings(index));
    map_->SetFocus();
  };
  // The two buttons start at 297 and 378, each followed by a 6-pixel gap.
  cmdOK_ = AddButton("OK", kClientWidth - 2 * (kButtonWidth + 6), mrOk);
  cmdOK_->SetDefault(true);
  cmdCancel_ = AddButton("Đóng", kClientWidth - (kButtonWidth + 6), mrCancel);
  cmdCancel_->SetCancel(true);
  // The size is ignored: the map makes itself 452 by 132, ending at 186, just above the strip at
  // 190.
  map_ = PlaceControl<TCharMap>(this, this, 3, kMapTop, 0, 0);
  map_->SetSelColor(kPurple);
  map_->Font()->SetName("Symbol");
  // A negative height sets the character height instead of the cell height.
  map_->Font()->SetHeight(-13);
  map_->OnChange = [this](TPersistent*) { ShowCode(); };
  map_->OnDblClick = [this](TPersistent*) { SetModalResult(mrOk); };
  // The map opens focused, so the arrow keys choose at once.
  map_->SetTabOrder(0);
  AddWideLabel(this, {"  Hãy chọn font chữ rồi chọn một ký tự...", 4, kStripTop, 300, kTextHeight});
  lbCode_ = AddWideLabel(this, {"", 310, kStripTop, 145, kTextHeight});
  Loaded();
  HandleNeeded();
  ShowCode();
}

TPicButtonW* TSymbolDlg::AddButton(const char* caption, int left, TModalResult result) {
  return static_cast<TPicButtonW*>(
      AddCaptionButton(this, {caption, left, kRowTop - 1, kButtonWidth, kButtonHeight}, true, result));
}

void TSymbolDlg::SetChoice(const std::string& face, BYTE code) {
  map_->Font()->SetName(face);
  cbFont_->HandleNeeded();
  cbFont_->SetItemIndex(cbFont_->Items()->IndexOf(face));
  map_->SetSelChar(code);
  // SetSelChar raises no OnChange, so the label is refreshed here.
  ShowCode();
}

void TSymbolDlg::ShowCode() {
  std::u16string text;
  // The Latin-1 bytes and the numeric entity become wide characters here, as the last vowel has no
  // Latin-1 code. For character 60 the label ends in "60".
  EntityStrToWide("  M\xE3 k\xFD t&#7921:  ", text);
  lbCode_->SetContent(text + Utf8ToUtf16(std::to_string(map_->SelChar())));
}

void TSymbolDlg::Dispatch(::TMessage& message) {
  TDecoForm::Dispatch(message);
  switch (message.Msg) {
    // The pop-up is a window of its own and does not follow the dialog. The map keeps its place
    // inside the dialog, so it gets no move message itself.
    case WM_MOVE:
      map_->HidePreview();
      break;
    case CM_COLORCHANGED:
      AdjustFontColors(this, BackColor());
      break;
    default:
      break;
  }
}

int SelectSymbolDialog(std::string& face, BYTE& code) {
  TSymbolDlg form(nullptr);
  form.SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  form.SetChoice(face, code);
  const int result = form.ShowModal();
  // Leaving here keeps the caller's face and code as they were.
  if (result != mrOk) return result;
  code = form.Map()->SelChar();
  face = form.Map()->Font()->Name().substr(0, kFaceLimit);
  return result;
}

}  // namespace vxedit
