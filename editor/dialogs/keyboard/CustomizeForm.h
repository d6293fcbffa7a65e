// The "Customize" dialog: binds shortcuts to the editor commands of one
// window's keyboard map, restores the defaults, and saves and loads the map
// as a keyboard file. Changes act on the live map at once.
#pragma once

#include <string>

#include "controls/hotkey/AdvHotKey.h"
#include "controls/labels/LabelW.h"
#include "controls/std/Edit256.h"
#include "editor/editing/Editing.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

// The name of a command of the keyboard map.
std::string KeyboardCommandName(int command);

class TCustomizeFrm final : public TDecoForm {
 public:
  explicit TCustomizeFrm(TComponent* owner);
  void Dispatch(::TMessage& message) override;

  void SetKeyboard(TEditing& editing);
  // The selected command's display, as after a click in the list.
  void Refresh();
  void AssignKey();

  TLabelW* AdvLabel1;
  TListBox* listCommand;
  TLabelW* Label1;
  TLabelW* lbCommand;
  TLabelW* AdvLabel2;
  TEdit256* edCurrent = nullptr;
  TLabelW* lbPress;
  TAdvHotKey* edKey;
  TLabelW* lbPrompt;
  TLabelW* lbAssign;
  TPicButtonW* cmdAssign;
  TPicButtonW* cmdSave;
  TPicButtonW* cmdLoad;
  TPicButtonW* cmdDefault;
  TPicButtonW* cmdClose;

 private:
  int SelectedCommand();
  void ShowHolder();
  void Save();
  void Load();

  TEditing* editing_ = nullptr;
};

// Modal over the editor's keyboard map.
void CustomizeKeyboardDialog(TEditing& editing);

}  // namespace vxedit
