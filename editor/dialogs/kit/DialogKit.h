// What the editor's format dialogs share: the decorated dialog frame with
// its Vietnamese title, controls placed in code, and lengths shown in inch
// or centimetre while the records keep inches.
#pragma once

#include <functional>
#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/buttons/RadioButtonW.h"
#include "controls/labels/LabelW.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/scheme/ColorManager.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/Edit256.h"
#include "editor/editing/EditorView.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

constexpr BYTE kUnitInch = 0;
constexpr BYTE kUnitCm = 1;
constexpr double kCmPerInch = 2.54;

// What one inch shows as in the unit.
inline double UnitFactor(BYTE units) { return units == kUnitCm ? kCmPerInch : 1.0; }
inline const char* UnitName(BYTE units) { return units == kUnitCm ? "cm" : "inch"; }

TLabelW* PlaceLabel(TComponent* owner, TWinControl* parent, int left, int top, int width,
                    const std::u16string& text);
TPicButtonW* PlaceButton(TComponent* owner, TWinControl* parent, int left, int top, int width,
                         const std::u16string& caption, TModalResult result = mrNone);
// A file name edit: it shows a name's letters, Vietnamese ones too, and
// gives back the file system's bytes of what was chosen or typed.
TEdit256* PlaceFileNameEdit(TComponent* owner, TWinControl* parent, int left, int top, int width);
// An object's distance to the text: points from 0 to max, shown as "2.00 pts".
TAdvSpinEdit* PlaceDistanceEdit(TComponent* owner, TWinControl* parent, int left, int top, double max,
                                int width = 86);
// A new page at the end of the page control.
TTabSheet* AddPage(TComponent* owner, TAdvPageControl* pages);
TRadioButtonW* PlaceRadio(TComponent* owner, TWinControl* parent, int left, int top, int width,
                          const std::u16string& caption);
TCheckboxW* PlaceCheck(TComponent* owner, TWinControl* parent, int left, int top, int width,
                       const std::u16string& caption, int height = 17);

// The "inch" and "cm" radio buttons, inch checked at first.
struct TUnitButtons {
  TRadioButtonW* Inch = nullptr;
  TRadioButtonW* Cm = nullptr;
  BYTE Checked() const { return Inch->Checked() ? kUnitInch : kUnitCm; }
  void Check(BYTE units) const { (units == kUnitCm ? Cm : Inch)->SetChecked(true); }
};

// The base of the format dialogs: dialog border, centred on the screen, the
// caption bar with its close button and title, "Tahoma" when installed, and
// the fonts' colours following the form's back colour.
class TFormatDialogForm : public TDecoForm {
 public:
  TFormatDialogForm(TComponent* owner, const char* caption, const std::u16string& title, int width,
                    int height);
  // Enter presses the default button as a click on it does: the focus
  // moves to it first, so that the control the author typed in takes what
  // was typed (a number edit its value, within its limits) before the
  // button acts.
  void Dispatch(::TMessage& message) override;

 protected:
  // Called once the form's controls exist: a colour manager gives the form
  // and all it owns the editor's current colours.
  void ControlsBuilt();
  // The unit buttons side by side at (left, top); choosing one calls
  // onChoose with its unit.
  TUnitButtons PlaceUnitButtons(TWinControl* parent, int left, int top, std::function<void(BYTE)> onChoose);

 private:
  void FocusDefaultButton();
};

}  // namespace vxedit
