// What the media object dialogs share: the preview of the object, the two
// pages (the kind's own and the layout page), the file row and the modal run.
#pragma once

#include <functional>
#include <string>

#include "controls/pages/AdvPageControl.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/ObjectLayoutPage.h"
#include "editor/objects/ObjectInfo.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

// The preview box filled with the shadow colour; with a picture (w, h > 0)
// `draw` puts it into its fitted rectangle inside the box inset by 8 and
// framed in black; then the box's 3-D frame.
void PaintObjectPreview(TPaintBox* box, int w, int h, const std::function<void(HDC, const RECT&)>& draw);

// Where the media dialogs put their layout page's controls; `marginsCaption`
// names the distances.
TLayoutPagePlaces MediaLayoutPlaces(const char16_t* marginsCaption);

// The pages of an object dialog: the kind's own and the layout page.
struct TObjectPages {
  TAdvPageControl* Control;
  TTabSheet* Own;
  TTabSheet* Layout;
};
TObjectPages PlaceObjectPages(TComponent* owner, TWinControl* parent, const RECT& bounds,
                              const std::u16string& own, const std::u16string& layout);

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

}  // namespace vxedit
