// The one way the editor library reports errors and asks questions.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace vxedit {

enum TEditorMessageIcon {
  EMB_ICON_WARNING = 0,
  EMB_ICON_ERROR = 1,
  EMB_ICON_INFORMATION = 2,
  EMB_ICON_QUESTION = 3
};

// Button bits; each button answers the result beside it.
constexpr WORD EMB_YES = 0x01;     // 6
constexpr WORD EMB_NO = 0x02;      // 7
constexpr WORD EMB_OK = 0x04;      // 1
constexpr WORD EMB_CANCEL = 0x08;  // 2
constexpr WORD EMB_ABORT = 0x10;   // 3
constexpr WORD EMB_RETRY = 0x20;   // 4
constexpr WORD EMB_IGNORE = 0x40;  // 5
constexpr WORD EMB_ALL = 0x80;     // 8

// The result of the button pressed; 2 when the box was closed otherwise.
// The box shows no caption; one given goes into the record of boxes shown.
int EditorMessageBox(HWND owner, const std::u16string& text, int icon, WORD buttons,
                     const std::u16string& caption = u"");

}  // namespace vxedit
