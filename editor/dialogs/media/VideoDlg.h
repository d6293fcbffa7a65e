// The video object dialog: the AVI file a video object plays, previewed
// beside the pages, how it plays (player or picture frame, repeated or not)
// and the object's layout.
#pragma once

#include <memory>

#include "controls/pages/AdvPageControl.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/media/ObjectPages.h"
#include "ui/avi/AVIWin.h"

namespace vxedit {

// The play modes of the low half of a video's kind parameter.
constexpr WORD kVideoPlayer = 0;
constexpr WORD kVideoFrame = 1;

// The kind parameter of a video: the play mode, and 1 in the high half to
// repeat.
constexpr DWORD VideoParameter(WORD mode, bool repeat) { return DWORD(mode) | (repeat ? 0x10000u : 0u); }

class TVideoFrm final : public TFormatDialogForm {
 public:
  TVideoFrm(TComponent* owner, const TTextArea& area);
  ~TVideoFrm() override;

  void BeginEdit(const TObjectInfo& header);
  const TObjectInfo& Header() const { return header_; }

  void OpenClick();
  void OkClick();
  void Dispatch(::TMessage& message) override;

  TAVIWin* aviPreview;
  TAdvPageControl* pcPages;
  TEdit256* edFileName;
  TPicButtonW* cmdOpen;
  TLabelW* lbKind;
  TRadioButtonW* rbPlayer;
  TRadioButtonW* rbFrame;
  TCheckboxW* chRepeat;
  std::unique_ptr<TObjectLayoutPage> layout;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls(const TTextArea& area);
  void StartPreview();
  void StoreHeader();

  TObjectInfo header_{};
};

bool InsertVideoDialog(TObjectInfo& header, const TTextArea& area);
bool EditVideoDialog(TObjectInfo& header, const TTextArea& area);

}  // namespace vxedit
