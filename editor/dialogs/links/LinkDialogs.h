// The two dialogs of the editor's hyperlinks: one link's target and data,
// and the browser of a document's links.
#pragma once

#include <string>

#include "controls/labels/LabelW.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/Edit256.h"
#include "editor/editing/EditorView.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/text/Label.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

// Modal results of the link dialog beyond OK and Cancel.
constexpr int kLinkRemoved = 7;

class TLinkDlg final : public TDecoForm {
 public:
  explicit TLinkDlg(TComponent* owner);
  void Dispatch(::TMessage& message) override;

  TLabelW* AdvLabel1;
  TLabelW* lbDisplay = nullptr;
  TLabel* AdvLabel2;
  TEdit256* edText;
  TLabel* AdvLabel3;
  TAdvSpinEdit* edData;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;
  TPicButtonW* cmdRemove;
};

// 1 OK (target and data written back), 2 Cancel, 7 Remove.
int HyperLinkDialog(const std::u16string& shown, std::string& target, LONG& data);

class TLinkBrowser final : public TDecoForm {
 public:
  explicit TLinkBrowser(TComponent* owner);

  // Lists the targets of the editor's links in their order.
  void SetEditor(TEditorView& editor);
  void DeleteSelected();

  TLabel* AdvLabel1;
  TListBox* List;
  TPicButtonW* cmdClose;
  TPicButtonW* cmdDelete;

 private:
  void SelectClicked();

  TEditorView* editor_ = nullptr;
};

void ShowLinkBrowser(TEditorView& editor);

}  // namespace vxedit
