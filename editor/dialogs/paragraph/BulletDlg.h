// The "Định dạng hoa thị đầu dòng" dialog: the bullet of a paragraph
// format (character, face, size, colour, indent and whether it stands in
// the indent) with a preview of three bulleted paragraphs.
#pragma once

#include <functional>
#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/colors/ColorControl.h"
#include "controls/combo/AdvComboBox.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/tools/AdvPanel.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/model/ParagraphFormat.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

// The symbol dialog over a face and a character; true on OK.
using TChooseSymbol = std::function<bool(std::string& face, BYTE& character)>;

constexpr TModalResult kRemoveBullet = 7;

class TBulletDlg final : public TFormatDialogForm {
 public:
  explicit TBulletDlg(TComponent* owner);

  void SetUnits(BYTE units);
  BYTE Units() const { return unitButtons.Checked(); }
  void LoadBullet(const TBulletFormat& bullet);
  const TBulletFormat& Bullet() const { return bullet_; }
  void SetChooseSymbol(TChooseSymbol choose) { chooseSymbol_ = std::move(choose); }

  void SymbolClick();
  void PaintPreview();

  TAdvPanel* panPreview;
  TPaintBox* pbPreview;
  TPicButtonW* cmdSymbol;
  TAdvComboBox* cbSize;
  TColorControl* ccColor;
  TAdvSpinEdit* edIndent;
  TLabelW* lbUnit;
  TCheckboxW* chkInIndent;
  TUnitButtons unitButtons;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;
  TPicButtonW* cmdRemove;

 private:
  void BuildControls();
  void SizeChange();
  void UnitClick(BYTE units);
  TBulletFormat bullet_;
  BYTE units_ = kUnitInch;
  bool loading_ = false;
  TChooseSymbol chooseSymbol_;
};

// OK copies the edited bullet back switched on, "Bỏ hoa thị" only switches
// the caller's bullet off (both true); Cancel leaves it. Units takes the
// unit checked at the end.
bool FormatBulletDialog(TBulletFormat& bullet, HPALETTE palette, BYTE colorStyle, BYTE& units,
                        const TChooseSymbol& chooseSymbol);

}  // namespace vxedit
