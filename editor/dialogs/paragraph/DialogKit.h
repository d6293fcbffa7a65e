// What the editor's format dialogs share: the decorated dialog frame with
// its Vietnamese title, controls placed in code, and lengths shown in inch
// or centimetre while the records keep inches.
#pragma once

#include <string>

#include "controls/buttons/RadioButtonW.h"
#include "controls/labels/LabelW.h"
#include "controls/scheme/ColorManager.h"
#include "ui/buttons/PicButtonW.h"
#include "editor/editing/EditorView.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

constexpr BYTE kUnitInch = 0;
constexpr BYTE kUnitCm = 1;
constexpr double kCmPerInch = 2.54;

// What one inch shows as in the unit.
inline double UnitFactor(BYTE units) { return units == kUnitCm ? kCmPerInch : 1.0; }
inline const char* UnitName(BYTE units) { return units == kUnitCm ? "cm" : "inch"; }

template <class T>
T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
  auto control = new T(owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

TLabelW* PlaceLabel(TComponent* owner, TWinControl* parent, int left, int top, int width, const std::u16string& text);
TPicButtonW* PlaceButton(TComponent* owner, TWinControl* parent, int left, int top, int width,
                         const std::u16string& caption, TModalResult result = mrNone);
TRadioButtonW* PlaceRadio(TComponent* owner, TWinControl* parent, int left, int top, int width,
                          const std::u16string& caption);

// Dialog border, centred on the screen, the caption bar with its close
// button and title, and "Tahoma" when installed.
void SetUpDialogForm(TDecoForm& form, const char* caption, const std::u16string& title, int width, int height);
// A colour manager giving the form and all it owns the editor's current
// colours; made once the form's controls exist.
TColorManager* ApplyEditorColors(TDecoForm& form);
// The editor's palette and colours become the current ones the dialogs
// take.
void UseEditorColors(const TEditorView& view);

}  // namespace vxedit
