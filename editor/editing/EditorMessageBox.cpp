/*
 * Shows a system message box for the editor's own button mask and icon code, translating the
 * buttons through a table and the icon through a switch, then returns the system's answer.
 */
#include "editor/editing/EditorMessageBox.h"

#include "platform/windows/window/MessageBox.h"

namespace vxedit {

namespace {

struct TButtonSet {
  WORD Buttons;
  UINT Type;
};

// The button sets the system box shows.
constexpr TButtonSet kButtonSets[] = {
    {EMB_OK, MB_OK},
    {EMB_OK | EMB_CANCEL, MB_OKCANCEL},
    {EMB_ABORT | EMB_RETRY | EMB_IGNORE, MB_ABORTRETRYIGNORE},
    {EMB_YES | EMB_NO | EMB_CANCEL, MB_YESNOCANCEL},
    {EMB_YES | EMB_NO, MB_YESNO},
    {EMB_RETRY | EMB_CANCEL, MB_RETRYCANCEL},
};

// An unknown icon code adds no flag, so the box appears without an icon.
UINT IconType(int icon) {
  switch (icon) {
    case EMB_ICON_WARNING: return MB_ICONWARNING;
    case EMB_ICON_ERROR: return MB_ICONERROR;
    case EMB_ICON_INFORMATION: return MB_ICONINFORMATION;
    case EMB_ICON_QUESTION: return MB_ICONQUESTION;
    default: return 0;
  }
}

}  // namespace

int EditorMessageBox(HWND owner, const std::u16string& text, int icon, WORD buttons) {
  for (const TButtonSet& set : kButtonSets) {
    // The mask must equal a row exactly; a subset or an extra bit does not match.
    if (set.Buttons == buttons) return MessageBoxW(owner, text.c_str(), u"", set.Type | IconType(icon));
  }
  // For other button combinations no box appears and the caller gets 2.
  return 2;
}

}  // namespace vxedit
