#include "ui/colordlg/SelectColorDialog.h"

#include <memory>

#include "platform/vcl/forms/AppWindow.h"
#include "ui/colordlg/ColorSelector.h"

namespace {

// The caller's window stands for the library's application window while
// the dialog exists, so the dialog is owned by it and keeps it disabled.
class AppWindowScope final {
 public:
  explicit AppWindowScope(HWND window) { SetAppWindow(window); }
  ~AppWindowScope() { SetAppWindow(0); }
  AppWindowScope(const AppWindowScope&) = delete;
  AppWindowScope& operator=(const AppWindowScope&) = delete;
};

}  // namespace

BOOL SelectColorDialog(TSelectColorParams* params) {
  if (params == nullptr || params->Size != sizeof(TSelectColorParams) || params->Color == nullptr) return 0;
  const AppWindowScope appWindow(params->OwnerWindow);
  const auto form = std::make_unique<TColorSelector>(nullptr);
  form->SetColors(params->Palette, params->BackColor, params->HighColor, params->ShadColor);
  form->SetTableStyle();
  form->ShowSystemColors(params->ShowSystemColors != 0);
  if (params->ShowStandardPage == 0) form->HideStandardPage();
  form->SetInitialColor(TColor(*params->Color));
  if (form->ShowModal() != mrOk) return 0;
  *params->Color = COLORREF(form->ResultColor());
  return -1;
}
