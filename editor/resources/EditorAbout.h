// The editor's about box: a borderless window shaped as a band with a
// pointed tab above and below, showing one picture; Escape closes it.
#pragma once

#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/caption/CaptionWnd.h"

namespace vxedit {

class TAboutFrm final : public TForm {
 public:
  // The picture is the module's "EDITORABOUT".
  TAboutFrm(TComponent* owner, HMODULE module);

  TCaptionWnd* CaptionWnd1;
  TDEXImage* Image1;

 protected:
  void CreateParams(TCreateParams& params) override;
  // The window takes the shaped region, which it owns from then on.
  void CreateWnd() override;
};

// Shows the about box of the module's picture modally and frees it.
void ShowEditorAbout(HMODULE module);

}  // namespace vxedit
