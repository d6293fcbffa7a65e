// The editor's font panel: the font selector with Vietnamese captions,
// drawing its sample as UTF-16 text.
#pragma once

#include "ui/fontdlg/FontSelector.h"

namespace vxedit {

extern const TFontSelectorLook kVietnameseSelectorLook;

class TFontSelectorW final : public TFontSelector {
 public:
  explicit TFontSelectorW(TComponent* owner) : TFontSelector(owner, kVietnameseSelectorLook) {}
};

}  // namespace vxedit
