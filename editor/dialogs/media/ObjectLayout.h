// What the object dialogs share: the page that places an object beside the
// text ("Nổi", side, "Dồn chữ" and the four distances), the room the text
// keeps beside an object, and the editor's text area they are measured in.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/paragraph/DialogKit.h"
#include "editor/objects/ObjectInfo.h"

namespace vxedit {

// The text area of the editor a dialog is opened for, in screen pixels.
struct TTextArea {
  int Width = 0;
  int Height = 0;
  int Dpi = 96;  // horizontal screen resolution
};

// The text area of the editor window; an empty one for any other window.
TTextArea EditorTextArea(HWND editor);

// True when an object `objectWidth` pixels wide with the left and right
// distances (points) leaves more than half an inch of the text area.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftDistance, double rightDistance, int objectWidth);

// The warning of a dialog whose object leaves no text room.
void WarnMarginsTooLarge(HWND owner);

enum TDistance { dLeft, dTop, dRight, dBottom };

class TObjectLayoutPage {
 public:
  // The controls on `page`; `marginsCaption` names the distances.
  TObjectLayoutPage(TComponent* owner, TWinControl* page, const std::u16string& marginsCaption, const TTextArea& area);

  void Load(const TObjectInfo& header);
  // Floating, side, in text flow and the distances.
  void Store(TObjectInfo& header) const;
  bool LeavesTextRoom(int objectWidth) const;

  TCheckboxW* chFloating;
  TLabelW* lbSide;
  TRadioButtonW* rbLeft;
  TRadioButtonW* rbRight;
  TCheckboxW* chWrap;
  TLabelW* lbMargins;
  std::array<TLabelW*, 4> lbDistances;
  std::array<TAdvSpinEdit*, 4> edDistances;

 private:
  void EnableFloatingControls();
  TTextArea area_;
};

// A picture w x h fitted into an area areaWidth x areaHeight, kept in
// proportion and centred; unchanged in size when it fits.
RECT FitIntoArea(int w, int h, int areaWidth, int areaHeight);

// The preview box filled with the shadow colour; with a picture (w, h > 0)
// `draw` puts it into its fitted rectangle inside the box inset by 8 and
// framed in black; then the box's 3-D frame.
void PaintObjectPreview(TPaintBox* box, int w, int h, const std::function<void(HDC, const RECT&)>& draw);

// The pages of an object dialog: the kind's own and the layout page.
struct TObjectPages {
  TAdvPageControl* Control;
  TTabSheet* Own;
  TTabSheet* Layout;
};
TObjectPages PlaceObjectPages(TComponent* owner, TWinControl* parent, const RECT& bounds, const std::u16string& own,
                              const std::u16string& layout);

// "Tên file:" over the file name edit (at most a header name long) and the
// open button beside it.
struct TFileRow {
  TEdit256* Edit;
  TPicButtonW* Open;
};
TFileRow PlaceFileRow(TComponent* owner, TWinControl* page, int editWidth, std::function<void()> onOpen);

// Shows an object dialog modally; on OK the header takes the dialog's.
template <class Form>
bool HeaderOnOk(Form& form, TObjectInfo& header) {
  if (form.ShowModal() != mrOk) return false;
  header = form.Header();
  return true;
}

// A check box with a wide caption.
TCheckboxW* PlaceCheck(TComponent* owner, TWinControl* parent, int left, int top, int width,
                       const std::u16string& caption);

}  // namespace vxedit
