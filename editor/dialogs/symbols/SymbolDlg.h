// The modal "Select Symbol" dialog: a face chosen in a list and one of its
// characters in the character map.
#pragma once

#include <string>

#include "controls/fonts/AdvFontComboBox.h"
#include "controls/labels/LabelW.h"
#include "editor/dialogs/symbols/CharMap.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

class TSymbolDlg final : public TDecoForm {
 public:
  explicit TSymbolDlg(TComponent* owner);

  TCharMap* Map() const { return map_; }
  TAdvFontComboBox* FontList() const { return cbFont_; }
  TLabelW* CodeLabel() const { return lbCode_; }
  TPicButtonW* OkButton() const { return cmdOK_; }
  TPicButtonW* CancelButton() const { return cmdCancel_; }
  // The map takes the face and the character, the list selects the face.
  void SetChoice(const std::string& face, BYTE code);

  void Dispatch(::TMessage& message) override;

 private:
  TPicButtonW* AddButton(const char* caption, int left, TModalResult result);
  void ShowCode();

  TCharMap* map_ = nullptr;
  TAdvFontComboBox* cbFont_ = nullptr;
  TLabelW* lbCode_ = nullptr;
  TPicButtonW* cmdOK_ = nullptr;
  TPicButtonW* cmdCancel_ = nullptr;
};

// Runs the dialog on face and code in the current colours; on OK both take
// the choice (the face cut to 31 characters). The modal result.
int SelectSymbolDialog(std::string& face, BYTE& code);

}  // namespace vxedit
