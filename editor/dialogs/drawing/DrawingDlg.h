// The "Thuộc tính đối tượng vẽ" dialog: a drawing's shape, line and fill,
// and for a drawing in the document also its size and layout.
#pragma once

#include "controls/buttons/RadioGroupW.h"
#include "controls/colors/ColorControl.h"
#include "controls/tools/AdvPanel.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/objects/DrawingObject.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

class TDrawingFrm final : public TFormatDialogForm {
 public:
  explicit TDrawingFrm(TComponent* owner);

  // Only the attributes, for a new shape: the layout part is cut away.
  void CutDown();
  bool IsCutDown() const { return cutDown_; }
  void LoadHeader(const TObjectInfo& header);
  void LoadData(const TDrawingData& data);
  const TObjectInfo& Header() const { return header_; }
  const TDrawingData& Data() const { return data_; }

  // OK: the header takes the layout; true when the dialog may close, else
  // the margins message has been shown.
  bool Accept();
  void PaintPreview();

  TRadioGroupW* grpShape;
  TAdvSpinEdit* edLineWidth;
  TColorControl* ccLine;
  TColorControl* ccFill;
  TCheckboxW* chkOutline;
  TCheckboxW* chkFill;
  TAdvPanel* panPreview;
  TPaintBox* pbPreview;
  TObjectLayoutControls Layout;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls();
  void BuildAttributes();
  TColorControl* PlaceColor(int top, const std::u16string& caption);
  // A control stored its attribute: the preview follows.
  void AttributeChanged();

  TObjectInfo header_;
  TDrawingData data_;
  bool cutDown_ = false;
  bool loading_ = false;
};

// A new shape's attributes; true on OK with the record changed.
bool NewDrawingDialog(TDrawingData& data);
// A drawing's attributes and header; true on OK with both changed.
bool EditDrawingDialog(TDrawingData& data, TObjectInfo& header);

}  // namespace vxedit
