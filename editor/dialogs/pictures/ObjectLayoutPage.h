// The layout page the object dialogs share: floating, the side a floating
// object keeps to, whether text flows round it and its four distances in
// points; and the check that an object with its distances leaves room for
// text.
#pragma once

#include "controls/buttons/CheckBoxW.h"
#include "controls/buttons/RadioButtonW.h"
#include "controls/labels/LabelW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "editor/objects/ObjectInfo.h"
#include "platform/vcl/controls/ComCtrls.h"

namespace vxedit {

// The editor's text area in screen pixels. Without an editor the dialogs
// take the text area of a Letter page with one-inch margins.
struct TTextArea {
  int Width = 624;
  int Height = 864;
};

// True when, beside an object `objectWidth` pixels wide with its left and
// right distances (points), more than half an inch of the text area's width
// is left; compared in pixels at `dpi`.
bool ObjectLeavesTextRoom(double left, double right, int objectWidth, int textWidth, int dpi);

// A header with every field 0, the working header of a new object.
TObjectInfo ZeroedObjectInfo();

class TObjectLayoutPage {
 public:
  // Builds the controls on the page: everything but "Nổi" disabled, left
  // side and text flow checked, distances of 2 pts limited to the area.
  TObjectLayoutPage(TComponent* owner, TTabSheet* page, const TTextArea& area);

  // The header's floating, side, flow and distances into the controls.
  void Load(const TObjectInfo& info);
  // The controls into the header: floating, side, a kind parameter of 0,
  // distances and flow; nothing else changes.
  void Store(TObjectInfo& info) const;

  TCheckboxW* chkFloat;
  TLabelW* lbSide;
  TRadioButtonW* rbLeft;
  TRadioButtonW* rbRight;
  TCheckboxW* chkWrap;
  TLabelW* lbMargins;
  TLabelW* lbLeft;
  TLabelW* lbTop;
  TLabelW* lbRight;
  TLabelW* lbBottom;
  TAdvSpinEdit* edLeft;
  TAdvSpinEdit* edTop;
  TAdvSpinEdit* edRight;
  TAdvSpinEdit* edBottom;

 private:
  void EnableFloating(bool on);
};

}  // namespace vxedit
