// The editor's font panel: the font selector with Vietnamese captions,
// drawing its sample as UTF-16 text.
#pragma once

#include <string>

#include "platform/base/TextEncodings.h"
#include "ui/fontdlg/FontSelector.h"

namespace vxedit {

extern const TFontSelectorLook kVietnameseSelectorLook;

class TFontSelectorW final : public TFontSelector {
 public:
  explicit TFontSelectorW(TComponent* owner) : TFontSelector(owner, kVietnameseSelectorLook) {}
  // What kind of font the selected face is, as a wide line; empty with
  // none selected.
  std::u16string GetFontDescription() { return Utf8ToUtf16(GetDescription()); }
};

}  // namespace vxedit
