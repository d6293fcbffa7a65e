// The "Định dạng khung" dialog: the four border lines of a paragraph (left,
// top, right, bottom), set side by side, by a box or shadow preset, or on
// the side clicked in the preview.
#pragma once

#include <array>

#include "controls/colors/ColorTable.h"
#include "controls/dex/DexToolBox.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/model/ParagraphFormat.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

using TParaBorders = std::array<TBorderLine, 4>;

// The current side: none, or a side counted from 1 in the borders' order.
enum TBorderSide { sdNone, sdLeft, sdTop, sdRight, sdBottom };

class TBorderDlg final : public TFormatDialogForm {
 public:
  explicit TBorderDlg(TComponent* owner);

  void LoadBorders(const TParaBorders& borders);
  const TParaBorders& Borders() const { return borders_; }
  TBorderSide CurrentSide() const { return side_; }
  // The side button of a side (sdLeft .. sdBottom).
  TDexToolBox* SideButton(TBorderSide side) const { return sideButtons_[std::size_t(side - 1)]; }

  void SideClick(TBorderSide side);
  void NoneClick();
  void PresetClick(TDexToolBox* preset);
  void PreviewMouseDown(int x, int y);
  void StyleClick();
  void DistanceChange();
  void ColorClick();
  void PaintPreview();

  TListBox* lstStyle;
  TPaintBox* pbColor;
  TColorTable* ctColor;
  TAdvSpinEdit* edDistance;
  TDexToolBox* cmdNone;
  TDexToolBox* cmdBox;
  TDexToolBox* cmdShadow;
  TPaintBox* pbPreview;
  std::array<TPaintBox*, 4> imgMarks;  // above, below, left of, right of the side
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  TDexToolBox* PlaceToggle(int left, int top, const std::u16string& caption, int group);
  TBorderLine& Side(TBorderSide side) { return borders_[std::size_t(side - 1)]; }
  // The selected line kind, colour and distance.
  TBorderLine ChosenLine() const;
  void ShowLine(const TBorderLine& line);
  void UpdateNone();
  void ShowMarks();
  RECT SideBox() const;
  TParaBorders borders_{};
  std::array<TDexToolBox*, 4> sideButtons_{};
  TBorderSide side_ = sdNone;
};

// An item of a list of the ten line kinds: the sample of kind index + 1,
// framed in blue when selected.
void DrawLineKindItem(HDC dc, int index, const RECT& rect, bool selected);

// Runs the dialog on a copy of the borders, which replaces them on OK.
bool FormatBorderDialog(TParaBorders& borders, HPALETTE palette, BYTE colorStyle);

}  // namespace vxedit
