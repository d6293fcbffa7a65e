// The "Thuộc tính đối tượng hộp chữ" dialog: a text box's text and format
// on the "Nội dung" page, its size and layout on "Cách bố trí", with a live
// preview. The format chosen last starts the next new text box.
#pragma once

#include <array>
#include <string>

#include "controls/colors/ColorControl.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/tools/AdvPanel.h"
#include "controls/wide/CustomEditW.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/objects/TextObjects.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

class TTextFrm final : public TFormatDialogForm {
 public:
  explicit TTextFrm(TComponent* owner);

  // Text flow, distances and size; the side stays "Trái".
  void LoadHeader(const TObjectInfo& header);
  void LoadFormat(const TTextBoxData& format);
  void LoadText(const std::u16string& text);
  const TObjectInfo& Header() const { return header_; }
  const TTextBoxData& Format() const { return format_; }
  std::u16string Text() const { return edText->TextW(); }

  // OK: true when the size and the margins are acceptable, with the header
  // written; else the message has been shown.
  bool Accept();
  // "Định dạng": the character format in the font dialog.
  void FormatClick();
  // Entering the height edit fills an empty height with the text's.
  void HeightEnter();
  void PaintPreview();

  TAdvPageControl* pcPages;
  TYEditW* edText;
  TListBox* lstFrame;
  TCheckboxW* chkFrame;
  TCheckboxW* chkFill;
  TColorControl* ccFrame;
  TColorControl* ccFill;
  TPicButtonW* cmdFormat;
  // Left, centre, right, justified.
  std::array<TRadioButtonW*, 4> rbAlign{};
  TAdvPanel* panPreview;
  TPaintBox* pbPreview;
  TObjectLayoutControls Layout;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  void BuildContentPage(TWinControl* page);
  void FrameStyleClick();
  void FrameClick();
  // A control stored its part of the format: the preview follows.
  void FormatChanged();

  TObjectInfo header_;
  TTextBoxData format_;
  bool loading_ = false;
};

// The format the next new text box starts with.
TTextBoxData& StartingTextBoxFormat();

// A new text box: true on OK with the header, the format and the text
// (0 for none, else a block the caller frees).
bool InsertTextBoxDialog(TObjectInfo& header, TTextBoxData& format, HGLOBAL& text);
// A text box edited: true on OK with the three replaced; the old text block
// is freed.
bool EditTextBoxDialog(TObjectInfo& header, TTextBoxData& format, HGLOBAL& text);

// A text's block: the characters and a zero, 2 × length + 4 bytes; 0 for an
// empty text.
HGLOBAL NewTextBlock(const std::u16string& text);
// The characters of a block up to its first zero or its end.
std::u16string TextOfBlock(HGLOBAL block);

}  // namespace vxedit
