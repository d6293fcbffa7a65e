// The sound object dialog: the wave file a sound object plays, heard from
// the dialog, and the object's layout.
#pragma once

#include <memory>

#include "controls/pages/AdvPageControl.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/media/ObjectPages.h"

namespace vxedit {

class TSoundFrm final : public TFormatDialogForm {
 public:
  TSoundFrm(TComponent* owner, const TTextArea& area);
  ~TSoundFrm() override;

  void SetShowLink(bool showLink);
  void BeginEdit(const TObjectInfo& header);
  const TObjectInfo& Header() const { return header_; }
  // The wave read on OK of an insertion that is not linked; the caller's
  // once taken.
  HGLOBAL TakeWave();

  void OpenClick();
  void NameChange();
  void PlayClick();
  void OkClick();

  TAdvPageControl* pcPages;
  TTabSheet* tsLayout;
  TEdit256* edFileName;
  TPicButtonW* cmdOpen;
  TPicButtonW* cmdPlay;
  TCheckboxW* chLink;
  std::unique_ptr<TObjectLayoutPage> layout;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls(const TTextArea& area);
  void StoreHeader();

  TObjectInfo header_{};
  HGLOBAL wave_ = 0;
  bool editing_ = false;
};

// A new sound's header and, unless it is linked, its whole wave file in a
// moveable global block (0 when linked).
bool InsertSoundDialog(TObjectInfo& header, HGLOBAL& wave, bool showLink, const TTextArea& area);
bool EditSoundDialog(TObjectInfo& header, const TTextArea& area);

}  // namespace vxedit
