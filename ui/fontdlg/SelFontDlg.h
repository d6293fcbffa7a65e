// The decorated modal form "Select font": a font selector, the preview
// painted by it, a line telling what kind of font the face is, and OK and
// Cancel.
#pragma once

#include "controls/buttons/AdvBevel.h"
#include "controls/scheme/ColorManager.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/controls/text/Label.h"
#include "ui/buttons/PicButton.h"
#include "ui/decoform/DecoForm.h"
#include "ui/fontdlg/FontSelector.h"

// What tells the English form from the editor's Vietnamese one.
struct TSelFontDlgLook {
  // Makes the form's selector.
  TFontSelector* (*NewSelector)(TComponent* owner);
  bool Wide;
  // The caption bar's text; the form's caption when empty.
  const char* CaptionBar;
  TCaptionPlace PreviewLabel;
  int PreviewBevelLeft;
  const char* CancelCaption;
  int SelectorTop;
};

extern const TSelFontDlgLook kEnglishSelFontDlgLook;

class TSelFontDlg : public TDecoForm {
 public:
  explicit TSelFontDlg(TComponent* owner, const TSelFontDlgLook& look = kEnglishSelFontDlgLook);

  TFontSelector* Selector() const { return selector_; }
  TPaintBox* Preview() const { return preview_; }
  TCustomLabel* Description() const { return lbDesc_; }
  TPicButton* OkButton() const { return cmdOK_; }
  TPicButton* CancelButton() const { return cmdCancel_; }
  TColorManager* ColorManager() const { return colorManager_; }

  // The selector's options, and the form's height to match.
  void SetOptions(TFontSelectorOptions options);

  void Dispatch(TMessage& message) override;

 private:
  TPicButton* AddButton(const char* caption, bool wide, int left, TModalResult result);
  void Relayout();
  void PaintPreviewFrame();

  TCustomLabel* lbPreview_ = nullptr;
  TAdvBevel* bevelPreview_ = nullptr;
  TCustomLabel* lbDesc_ = nullptr;
  TFontSelector* selector_ = nullptr;
  TAdvPanel* panPreview_ = nullptr;
  TPaintBox* preview_ = nullptr;
  TPicButton* cmdOK_ = nullptr;
  TPicButton* cmdCancel_ = nullptr;
  TColorManager* colorManager_ = nullptr;
};
