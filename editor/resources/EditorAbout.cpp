/*
 * Builds the about box in three stages that depend on their order: the constructor sets size,
 * picture and handlers, CreateParams replaces the window style, and CreateWnd cuts the finished
 * window to its outline. A caption control covers the whole client area and paints the picture, so
 * the form itself draws nothing.
 */
#include "editor/resources/EditorAbout.h"

#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxedit {

namespace {

constexpr int kWidth = 313;
constexpr int kHeight = 132;

// The band runs from y 26 to 109 and the tips stand at (66, 0) and (66, 131). The last point
// repeats the first to close the outline.
constexpr POINT kOutline[] = {{0, 26},   {40, 26},  {66, 0},   {90, 26}, {311, 26}, {311, 109},
                              {88, 109}, {66, 131}, {43, 109}, {0, 109}, {0, 26}};

}  // namespace

TAboutFrm::TAboutFrm(TComponent* owner, HMODULE module) : TForm(owner) {
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  // The form sees keys before the focused control does, so Escape works wherever the focus is.
  SetKeyPreview(true);
  Image1 = new TDEXImage(this);
  Image1->DEXBitmap()->LoadFromResourceName(module, "EDITORABOUT");
  CaptionWnd1 = new TCaptionWnd(this);
  CaptionWnd1->SetParent(this);
  CaptionWnd1->SetBounds(0, 0, kWidth, kHeight);
  CaptionWnd1->SetSysButtons(TCaptionButtons{});
  CaptionWnd1->OnPaint = [this](TPersistent*) { Image1->Draw(*CaptionWnd1->Canvas(), 0, 0, 0); };
  OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) SetModalResult(mrOk);
  };
}

void TAboutFrm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Assigned after the base call, this drops every style bit the base chose.
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
}

void TAboutFrm::CreateWnd() {
  TForm::CreateWnd();
  // Needs the handle the base call creates. A recreated window starts without a region, so each
  // creation builds a new one.
  SetWindowRgn(Handle(), CreatePolygonRgn(kOutline, int(std::size(kOutline)), WINDING), TRUE);
}

void ShowEditorAbout(HMODULE module) {
  const std::unique_ptr<TAboutFrm> about(new TAboutFrm(Application, module));
  about->ShowModal();
}

}  // namespace vxedit
