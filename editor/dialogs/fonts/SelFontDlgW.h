// The editor's "Select font" form: the Vietnamese font panel with its
// preview, description line, OK and "Thôi".
#pragma once

#include "ui/fontdlg/SelFontDlg.h"

namespace vxedit {

extern const TSelFontDlgLook kVietnameseSelFontDlgLook;

class TSelFontDlgW final : public TSelFontDlg {
 public:
  explicit TSelFontDlgW(TComponent* owner) : TSelFontDlg(owner, kVietnameseSelFontDlgLook) {}
};

}  // namespace vxedit
