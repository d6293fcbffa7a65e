// The layout controls the object dialogs share: the object's size, whether
// text flows around it, the side it stands at and its four distances to
// the text.
#pragma once

#include <array>

#include "controls/buttons/CheckBoxW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/TextArea.h"
#include "editor/objects/ObjectInfo.h"

namespace vxedit {

// The text area of the editor whose drawing dialog is open.
TTextArea& ObjectTextArea();
// The editor window's text area becomes the published one; a window that is
// no editor leaves it as it was.
void PublishTextArea(HWND editorWindow);

class TObjectLayoutControls final {
 public:
  // The controls on `parent` from (left, top), about 230 x 185 pixels; the
  // distances are limited to the published text area. With
  // `wrapEnablesPlacement` the side and distances are enabled only while
  // "Dồn chữ" is checked.
  void Build(TComponent* owner, TWinControl* parent, int left, int top, bool wrapEnablesPlacement);
  // The size edits limited to the text area in pixels.
  void LimitSizes() const;

  // Text flow (with the enabling it brings), distances, size and, when
  // asked, the side.
  void Load(const TObjectInfo& header, bool withSide);
  void WriteSize(TObjectInfo& header) const;
  void WriteFlow(TObjectInfo& header) const;
  // The side and the four distances.
  void WritePlacement(TObjectInfo& header) const;

  bool Wraps() const { return chkWrap->Checked(); }
  int ObjectWidth() const { return int(edWidth->GetValue()); }
  // The width and the left and right distances leave text beside the
  // object; when they do not, the editor's message box says so.
  bool ConfirmTextRoom(HWND owner) const;
  // The side, distance labels and edits follow "Dồn chữ" when asked.
  void ShowWrap() const;

  TAdvSpinEdit* edWidth = nullptr;
  TAdvSpinEdit* edHeight = nullptr;
  TCheckboxW* chkWrap = nullptr;
  TLabelW* lbSide = nullptr;
  TRadioButtonW* rbLeft = nullptr;
  TRadioButtonW* rbRight = nullptr;
  TLabelW* lbDistances = nullptr;
  // Left, top, right, bottom.
  std::array<TLabelW*, 4> lbDistance{};
  std::array<TAdvSpinEdit*, 4> edDistance{};

 private:
  bool wrapEnablesPlacement_ = true;
};

}  // namespace vxedit
