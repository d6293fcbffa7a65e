// The "Định dạng đoạn" dialog: one whole paragraph format with the
// paragraph's alignment, on three pages (indents, spacing, colour), with a
// live preview of a page and buttons that open the tabs, borders and
// bullets dialogs on the same record.
#pragma once

#include "controls/colors/ColorTable.h"
#include "controls/combo/ComboBoxW.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/model/ParagraphFormat.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

// The special-indent box's entries.
enum TSpecialIndent { siNone, siFirstLine, siHanging };

class TParaDlg final : public TFormatDialogForm {
 public:
  explicit TParaDlg(TComponent* owner);

  void SetPaletteStyle(HPALETTE palette, BYTE colorStyle);
  void SetChooseSymbol(TChooseSymbol choose) { chooseSymbol_ = std::move(choose); }
  void LoadFormat(const TParagraphFormat& format);
  const TParagraphFormat& Format() const { return format_; }
  void SetUnits(BYTE units);
  BYTE Units() const { return unitButtons.Checked(); }

  void LeftChange();
  void RightChange();
  void SpecialChange();
  void ByChange();
  void LineSpacingChange();
  void TabsClick();
  void BordersClick();
  void BulletClick();
  void PaintPreview();

  TPaintBox* pbPreview;
  TAdvPageControl* pcPages;
  TAdvSpinEdit* edLeft;
  TAdvSpinEdit* edRight;
  TComboBoxW* cbSpecial;
  TLabelW* lbBy;
  TAdvSpinEdit* edBy;
  TComboBoxW* cbAlign;
  std::array<TLabelW*, 3> lbUnits;  // beside left, right and "Ở khoảng:"
  TAdvSpinEdit* edBefore;
  TAdvSpinEdit* edAfter;
  TComboBoxW* cbLineSpacing;
  TAdvSpinEdit* edAmount;
  TLabelW* lbAmountUnit;
  TColorTable* ctBack;
  TUnitButtons unitButtons;
  TPicButtonW* cmdTabs;
  TPicButtonW* cmdBorders;
  TPicButtonW* cmdBullet;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  void BuildIndentPage(TTabSheet* page);
  void BuildSpacingPage(TTabSheet* page);
  void UnitClick(BYTE units);
  void ShowLength(TAdvSpinEdit* edit, double inches);
  double ShownLength(TAdvSpinEdit* edit) const;
  void ShowBy(bool visible);
  void ShowIndents();
  void ShowAmount();
  TParagraphFormat format_;
  BYTE units_ = kUnitInch;
  HPALETTE palette_ = 0;
  BYTE colorStyle_ = 0;
  bool loading_ = false;
  TChooseSymbol chooseSymbol_;
};

// Runs the dialog on a copy of the format; on OK the format and the
// alignment take the chosen ones and the shading joins the recent colours.
// Units takes the unit checked at the end, whatever the outcome.
bool FormatParagraphDialog(TParagraphFormat& format, BYTE& alignment, HPALETTE palette, BYTE& units,
                           BYTE colorStyle, const TChooseSymbol& chooseSymbol);

}  // namespace vxedit
