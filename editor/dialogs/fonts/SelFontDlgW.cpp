/*
 * Gives the shared font form its Vietnamese captions and a factory that fills it with a
 * TFontSelectorW.
 */
#include "editor/dialogs/fonts/SelFontDlgW.h"

#include "editor/dialogs/fonts/FontSelectorW.h"

namespace vxedit {

const TSelFontDlgLook kVietnameseSelFontDlgLook{
    [](TComponent* owner) -> TFontSelector* { return new TFontSelectorW(owner); },
    true,
    "Chọn font chữ",
    {"Xem thử:", 8, 0, 52, 14},
    62,
    "Thôi",
    24,
};

}  // namespace vxedit
