// The formula editor's about window: a borderless window filled by a caption
// control that shows one picture; Enter, Escape or Space closes it.
#pragma once

#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/caption/CaptionWnd.h"

namespace vxeq {

class TEQAboutFrm final : public TForm {
 public:
  // The picture is the module's "EQABOUT".
  TEQAboutFrm(TComponent* owner, HMODULE module);

  TCaptionWnd* MainCaption;
  TDEXImage* Image1;

 protected:
  void CreateParams(TCreateParams& params) override;
};

// Shows the about window of the module's picture modally and frees it.
void ShowEquationAbout(HMODULE module);

}  // namespace vxeq
