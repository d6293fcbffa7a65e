#include "editor/dialogs/symbols/SymbolDlg.h"

#include "controls/scheme/ColorScheme.h"
#include "foundation/fonts/FontInstalled.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/ControlMessages.h"

namespace vxedit {

namespace {

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 211;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kRowTop = 26;
constexpr int kMapTop = 54;
constexpr int kStripTop = 190;
constexpr std::size_t kFaceLimit = 31;
const TColor kPurple = TColor(0x800080);

template <class T>
T* Place(TWinControl* parent, int left, int top, int width, int height) {
  auto control = new T(parent);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

TLabelW* PlaceText(TWinControl* parent, const std::u16string& text, int left, int top, int width) {
  auto label = Place<TLabelW>(parent, left, top, width, 16);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetContent(text);
  return label;
}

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
  PlaceText(this, u"Font chữ:", 8, kRowTop + 3, 60);
  cbFont_ = Place<TAdvFontComboBox>(this, 70, kRowTop, 200, 21);
  cbFont_->SetTabStop(true);
  cbFont_->OnClick = [this](TPersistent*) {
    const int index = cbFont_->ItemIndex();
    if (index < 0) return;
    map_->Font()->SetName(cbFont_->Items()->Strings(index));
    map_->SetFocus();
  };
  cmdOK_ = AddButton("OK", kClientWidth - 2 * (kButtonWidth + 6), mrOk);
  cmdOK_->SetDefault(true);
  cmdCancel_ = AddButton("Đóng", kClientWidth - (kButtonWidth + 6), mrCancel);
  cmdCancel_->SetCancel(true);
  map_ = Place<TCharMap>(this, 3, kMapTop, 0, 0);
  map_->SetSelColor(kPurple);
  map_->Font()->SetName("Symbol");
  map_->Font()->SetHeight(-13);
  map_->OnChange = [this](TPersistent*) { ShowCode(); };
  map_->OnDblClick = [this](TPersistent*) { SetModalResult(mrOk); };
  PlaceText(this, u"  Hãy chọn font chữ rồi chọn một ký tự...", 4, kStripTop, 300);
  lbCode_ = PlaceText(this, u"", 310, kStripTop, 145);
  Loaded();
  HandleNeeded();
  ShowCode();
}

TPicButtonW* TSymbolDlg::AddButton(const char* caption, int left, TModalResult result) {
  auto button = Place<TPicButtonW>(this, left, kRowTop - 1, kButtonWidth, kButtonHeight);
  button->SetCaptionW(Utf8ToUtf16(caption));
  button->SetModalResult(result);
  button->SetTabStop(true);
  return button;
}

void TSymbolDlg::SetChoice(const std::string& face, BYTE code) {
  map_->Font()->SetName(face);
  cbFont_->HandleNeeded();
  cbFont_->SetItemIndex(cbFont_->Items()->IndexOf(face));
  map_->SetSelChar(code);
  ShowCode();
}

void TSymbolDlg::ShowCode() {
  std::u16string text;
  EntityStrToWide("  M\xE3 k\xFD t&#7921:  ", text);
  lbCode_->SetContent(text + Utf8ToUtf16(std::to_string(map_->SelChar())));
}

void TSymbolDlg::Dispatch(::TMessage& message) {
  TDecoForm::Dispatch(message);
  switch (message.Msg) {
    case WM_MOVE: map_->HidePreview(); break;
    case CM_COLORCHANGED: AdjustFontColors(this, BackColor()); break;
    default: break;
  }
}

int SelectSymbolDialog(std::string& face, BYTE& code) {
  TSymbolDlg form(nullptr);
  form.SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  form.SetChoice(face, code);
  const int result = form.ShowModal();
  if (result != mrOk) return result;
  code = form.Map()->SelChar();
  face = form.Map()->Font()->Name().substr(0, kFaceLimit);
  return result;
}

}  // namespace vxedit
