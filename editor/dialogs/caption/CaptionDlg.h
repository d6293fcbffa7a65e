// The "Đặc tính chữ đầu đoạn" dialog: a drop cap's character chosen in the
// character map or typed, its character format, its background and its
// four distances to the text, with a preview of the character.
#pragma once

#include <memory>

#include "controls/buttons/CheckBoxW.h"
#include "controls/colors/ColorControl.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/wide/CustomEditW.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/TextArea.h"
#include "editor/dialogs/symbols/CharMap.h"
#include "editor/model/EditorFonts.h"
#include "editor/objects/TextObjects.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

class TCaptionFrm final : public TFormatDialogForm {
 public:
  // Distances are limited to the text area.
  TCaptionFrm(TComponent* owner, const TTextArea& area);

  // The controls show both records.
  void LoadRecords(const TObjectInfo& header, const TCaptionData& data);
  const TObjectInfo& Header() const { return header_; }
  const TCaptionData& Data() const { return data_; }

  void MapChange();
  void SetCharClick();
  void FormatClick();
  void TransparentClick();
  void ColorChange();
  // Closes with OK when the distances leave text room beside the character
  // (the records then hold what the dialog shows); otherwise says so.
  void OkClick();
  void PaintPreview();
  // The preview font as the dialog draws and measures the character.
  std::unique_ptr<TFontItem> PreviewFont() const;
  // The character's extent in the font on the context.
  SIZE CharacterExtent(HDC dc, const TFontItem& font) const;

  TPaintBox* panPreview;
  TCharMap* Chars;
  TAdvPageControl* pcPages;
  TPicButtonW* cmdFormat;
  TCheckboxW* ckTransparent;
  TColorControl* bkColor;
  TAdvSpinEdit* edLeft;
  TAdvSpinEdit* edTop;
  TAdvSpinEdit* edRight;
  TAdvSpinEdit* edBottom;
  TYEditW* edChar;
  TPicButtonW* cmdSetChar;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  void BuildTextPage(TWinControl* page);
  void BuildLayoutPage(TWinControl* page);
  // The map and the typed character take the format's face.
  void ShowFace();
  int ObjectWidth() const;

  TTextArea area_;
  TEditorContext screen_;
  TObjectInfo header_;
  TCaptionData data_;
};

// A new drop cap: true on OK with both records written.
bool InsertCaptionDialog(const TTextArea& area, TObjectInfo& header, TCaptionData& data);
// An existing one: true on OK with both records written back; false leaves
// them untouched.
bool EditCaptionDialog(const TTextArea& area, TObjectInfo& header, TCaptionData& data);

// The header and data of a new drop cap.
TObjectInfo NewCaptionHeader();
TCaptionData NewCaptionData();

}  // namespace vxedit
