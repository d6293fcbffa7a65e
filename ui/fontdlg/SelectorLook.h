// What tells the English font panel from the editor's Vietnamese one: the
// captions (UTF-8) with the places of the controls that carry them, the
// three face descriptions, and whether captions and samples are UTF-16.
#pragma once

#include <string>

#include "controls/buttons/CheckBox256.h"
#include "controls/labels/LabelW.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "ui/buttons/PicButton.h"

struct TCaptionPlace {
  const char* Caption;
  int Left, Top, Width, Height;
};

struct TFontSelectorLook {
  bool Wide;
  TCaptionPlace FaceLabel, StyleLabel, SizeLabel;
  TCaptionPlace ColorLabel, UnderlineLabel, UnderlineColorLabel;
  TCaptionPlace EffectsLabel;
  int EffectsBevelLeft;
  TCaptionPlace Strike, DoubleStrike, Superscript, Subscript, HotLink;
  TCaptionPlace StrikeColorLabel;
  int StrikeColorLeft;
  TCaptionPlace Shadow, ShadowColorLabel, OffsetLabel, ScaleLabel;
  int ScaleWidth;
  const char* NoUnderline;
  const char* RasterFace;
  const char* ScalableFace;
  const char* UnknownFace;
};

extern const TFontSelectorLook kEnglishSelectorLook;

// A transparent label of the caption on parent: UTF-16 text when wide,
// 8-bit text otherwise. Without autoSize it keeps the place's size.
TCustomLabel* AddCaptionLabel(TWinControl* parent, const TCaptionPlace& place, bool wide, bool autoSize);
// The same with UTF-16 text, keeping the place's size.
TLabelW* AddWideLabel(TWinControl* parent, const TCaptionPlace& place);
// The label's text, whichever kind of label it is.
void SetLabelText(TCustomLabel* label, const std::string& utf8);
TCheckBox256* AddCaptionCheck(TWinControl* parent, const TCaptionPlace& place, bool wide);
// A picture button that closes its modal form with result, in the tab order.
TPicButton* AddCaptionButton(TWinControl* parent, const TCaptionPlace& place, bool wide, TModalResult result);
