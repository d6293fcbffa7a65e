#include "ui/colordlg/SelectColorDialog.h"

#include <memory>

#include "ui/colordlg/ColorSelector.h"

BOOL SelectColorDialog(TSelectColorParams* params) {
  if (params == nullptr || params->Size != sizeof(TSelectColorParams) || params->Color == nullptr) return 0;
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
