/*
 * Builds and runs the formula editor's modal about window, painting a bitmap resource through a
 * caption control that fills the form.
 */
#include "equations/editor/EqAbout.h"

#include <memory>

#include "platform/modules/SystemVersion.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxeq {

namespace {

constexpr int kWidth = 318;
constexpr int kHeight = 172;

}  // namespace

TEQAboutFrm::TEQAboutFrm(TComponent* owner, HMODULE module) : TForm(owner) {
  SetBorderStyle(bsNone);
  SetCaption("About program");
  SetPosition(poScreenCenter);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  // Lets the form see keys before the focused control does, which the handler below depends on.
  SetKeyPreview(true);
  Image1 = new TDEXImage(this);
  Image1->DEXBitmap()->LoadFromResourceName(module, "EQABOUT");
  MainCaption = new TCaptionWnd(this);
  MainCaption->SetParent(this);
  MainCaption->SetAlign(alClient);
  MainCaption->SetSysButtons(TCaptionButtons{});
  MainCaption->OnPaint = [this](TPersistent*) { Image1->Draw(*MainCaption->Canvas(), 0, 0, 0); };
  // Not the caption's maximise.
  MainCaption->OnDblClick = [](TPersistent*) {};
  OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) SetModalResult(mrOk);
  };
}

void TEQAboutFrm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.WinClassName = u"WPNEQAboutWin";
  // Windows knows this class style from version 5.1 on, so it is set only there.
  if (WinVersionAtLeast(5, 1)) params.WindowClass.style |= CS_DROPSHADOW;
}

void ShowEquationAbout(HMODULE module) {
  // Application is the owner, but the pointer frees the window as soon as the modal loop ends, not
  // at program exit.
  const std::unique_ptr<TEQAboutFrm> about(new TEQAboutFrm(Application, module));
  about->ShowModal();
}

}  // namespace vxeq
