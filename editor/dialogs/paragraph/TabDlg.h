// The "Vị trí tab" dialog: sets and clears the user's tab stops of one
// paragraph format, in inch or centimetre.
#pragma once

#include "controls/buttons/RadioGroupW.h"
#include "controls/lists/AdvListBox.h"
#include "controls/std/NumEdit256.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/model/ParagraphFormat.h"

namespace vxedit {

class TTabDlg final : public TFormatDialogForm {
 public:
  explicit TTabDlg(TComponent* owner);

  // The stops the buttons change (not owned) and the unit they show in.
  void Attach(TTabStops& tabs, BYTE units);
  BYTE Units() const { return unitButtons.Checked(); }

  void FillList();
  void ListClick();
  void SetClick();
  // OK pressed by Enter from the position edit: a position typed there and
  // not yet set is set (leaving the edit shows its value anew, unmodified).
  void SetTypedPosition();
  void ClearClick();
  void ClearAllClick();
  void UnitClick(BYTE units);

  TNumEdit256* edPosition;
  TLabelW* lbUnit;
  TAdvListBox* lstTabs;
  TUnitButtons unitButtons;
  TRadioGroupW* grpAlign;
  TRadioGroupW* grpLeader;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;
  TPicButtonW* cmdSet;
  TPicButtonW* cmdClear;
  TPicButtonW* cmdClearAll;

 private:
  void ShowUnit(BYTE units);
  // Sets the stop at the edit's position when it is one; true when set.
  bool SetPosition();
  TTabStops* tabs_ = nullptr;
  BYTE units_ = kUnitInch;
};

// Runs the dialog on a copy of the stops, which replaces them on OK. Units
// takes the unit checked at the end, whatever the outcome.
bool FormatTabsDialog(TTabStops& tabs, BYTE& units);

}  // namespace vxedit
