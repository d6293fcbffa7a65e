#include "platform/windows/window/MessageBox.h"

#include <algorithm>

#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  const std::size_t index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  return buttons[index];
}

std::optional<int> OwnMessageBoxAnswer(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type,
                                       int defaultAnswer) {
  return CurrentBackEnd().AnswerOwnMessageBox(owner, text, caption, type, defaultAnswer);
}

}  // namespace vxwin

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  const int answer = vxwin::CurrentBackEnd().ShowMessageBox(owner, vxwin::FromWide(text),
                                                            caption ? vxwin::FromWide(caption) : u"Error", type);
  if (disableOwner) EnableWindow(owner, TRUE);
  return answer;
}
