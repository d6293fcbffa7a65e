/*
 * Builds the modal font dialog in code and keeps its rows stacked under a font selector of
 * variable height. The constructor places most controls with a top of 0, and Relayout then works
 * downwards from the selector's bottom edge. A change in the selector flows through OnChanged into
 * the description label, and the selector is given the paint box for its preview. Dispatch passes
 * the form's font and colour changes on to the child controls.
 */
#include "ui/fontdlg/SelFontDlg.h"

#include "controls/style/StylePainter.h"
#include "foundation/fonts/FontInstalled.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/ControlMessages.h"

namespace {

constexpr int kClientWidth = 389;
constexpr int kClientHeight = 450;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

}  // namespace

// The values are positional: 56 is PreviewBevelLeft and the closing 25 is SelectorTop.
const TSelFontDlgLook kEnglishSelFontDlgLook{[](TComponent* owner) { return new TFontSelector(owner); },
                                             false,
                                             "",
                                             {"Preview", 8, 0, 45, 14},
                                             56,
                                             "Cancel",
                                             25};

TSelFontDlg::TSelFontDlg(TComponent* owner, const TSelFontDlgLook& look) : TDecoForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption("Select font");
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  DecoCaption()->SetBounds(0, 0, kClientWidth, 22);
  DecoCaption()->Font()->SetColor(clWhite);
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  DecoCaption()->SetGradient(false);
  DecoCaption()->SetCaptionW(Utf8ToUtf16(look.CaptionBar));
  const bool wide = look.Wide;
  lbPreview_ = AddCaptionLabel(this, look.PreviewLabel, wide, false);
  lbPreview_->Font()->SetStyle(TFontStyles{fsBold});
  bevelPreview_ = PlaceControl<TAdvBevel>(this, this, look.PreviewBevelLeft, 0, 325, 13);
  bevelPreview_->SetShape(bsBottomLine);
  lbDesc_ = AddCaptionLabel(this, {"", 8, 0, 373, 13}, wide, false);
  lbDesc_->Font()->SetColor(clNavy);
  selector_ = look.NewSelector(this);
  selector_->SetParent(this);
  selector_->SetBounds(4, look.SelectorTop, TFontSelector::kWidth, 274);
  panPreview_ = PlaceControl<TAdvPanel>(this, this, 8, 0, 373, 81);
  panPreview_->SetBevelOuter(bvLowered);
  panPreview_->SetBevelWidth(2);
  panPreview_->OnPaint = [this](TPersistent*) { PaintPreviewFrame(); };
  preview_ = new TPaintBox(this);
  preview_->SetParent(panPreview_);
  preview_->SetAlign(alClient);
  preview_->SetColor(clWhite);
  // The paint box must exist by now, which is why this comes after the panel and not beside the
  // selector's creation.
  selector_->SetPreviewWin(preview_);
  selector_->OnChanged = [this](TPersistent*) { SetLabelText(lbDesc_, selector_->GetDescription()); };
  // Buttons are placed from the right edge with 8 pixels after each: OK at 389 - 2 * 83 = 223,
  // Cancel at 389 - 83 = 306.
  cmdOK_ = AddButton("OK", wide, kClientWidth - 2 * (kButtonWidth + 8), mrOk);
  cmdOK_->SetDefault(true);
  cmdCancel_ = AddButton(look.CancelCaption, wide, kClientWidth - (kButtonWidth + 8), mrCancel);
  cmdCancel_->SetCancel(true);
  colorManager_ = new TColorManager(this);
  Loaded();
  Relayout();
  // Changing the font sends CM_FONTCHANGED, whose handler uses both labels without a null check,
  // so they have to be created first.
  if (IsFontInstalled("Tahoma")) Font()->SetName("Tahoma");
}

// The top is left at 0 because Relayout sets it.
TPicButton* TSelFontDlg::AddButton(const char* caption, bool wide, int left, TModalResult result) {
  TPicButton* button = AddCaptionButton(this, {caption, left, 0, kButtonWidth, kButtonHeight}, wide, result);
  button->SetDrawFocus(true);
  return button;
}

void TSelFontDlg::SetOptions(TFontSelectorOptions options) {
  selector_->SetOptions(options);
  Relayout();
}

// Each top derives from the control above, so the order of the steps matters. With the English
// look and a selector 274 high: label at 25 + 274 = 299, panel at 313, description at 396, buttons
// at 413, client height 413 + 25 + 12 = 450.
void TSelFontDlg::Relayout() {
  const int selectorBottom = selector_->Top() + selector_->Height();
  lbPreview_->SetTop(selectorBottom);
  bevelPreview_->SetTop(selectorBottom);
  panPreview_->SetTop(lbPreview_->Top() + lbPreview_->Height());
  lbDesc_->SetTop(panPreview_->Top() + panPreview_->Height() + 2);
  const int buttonTop = lbDesc_->Top() + lbDesc_->Height() + 4;
  cmdOK_->SetTop(buttonTop);
  cmdCancel_->SetTop(buttonTop);
  SetClientHeight(buttonTop + kButtonHeight + 12);
}

void TSelFontDlg::PaintPreviewFrame() {
  DrawSunkenFrame(panPreview_->Canvas()->Handle(), {0, 0, panPreview_->Width(), panPreview_->Height()},
                  BackColor(), HighColor(), ShadColor());
}

void TSelFontDlg::Dispatch(TMessage& message) {
  // The base class goes first, so the form has handled the message before its children are
  // adjusted.
  TDecoForm::Dispatch(message);
  switch (message.Msg) {
    case CM_FONTCHANGED:
      lbPreview_->Font()->SetName(Font()->Name());
      lbDesc_->Font()->SetName(Font()->Name());
      break;
    case CM_COLORCHANGED:
      AdjustFontColors(this, BackColor());
      break;
    default:
      break;
  }
}
