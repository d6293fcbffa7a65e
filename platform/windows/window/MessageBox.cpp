/*
 * Shows message boxes through the current back end and works out which buttons a box has and which
 * is its default. The 8-bit entry point converts its texts and goes through the wide one, which
 * starts a modal run and keeps the owner disabled while the box is up. A box the program draws
 * itself asks the back end for an answer without these steps.
 */
#include "platform/windows/window/MessageBox.h"

#include <algorithm>

#include "platform/base/TextEncodings.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/window/ModalRuns.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

std::u16string FromAnsi(const char* text) {
  // With -1 as its length the text is counted with its terminator, so "OK" gives 3; the terminator
  // is popped off again below.
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (size <= 0) return {};
  std::u16string wide(std::size_t(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
  wide.pop_back();
  return wide;
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  // MB_DEFBUTTON3 (0x0200) gives index 2; with the two buttons of MB_YESNO that is cut to 1, so
  // the answer is IDNO.
  const std::size_t index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  return buttons[index];
}

std::optional<int> OwnMessageBoxAnswer(HWND owner, const std::u16string& text, const std::u16string& caption,
                                       UINT type, int defaultAnswer) {
  return CurrentBackEnd().AnswerOwnMessageBox(owner, text, caption, type, defaultAnswer);
}

}  // namespace vxwin

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  vxwin::ModalRunStarts();
  // Made before the owner is disabled, since EnableWindow(top, FALSE) takes the focus from a
  // window inside it.
  const vxwin::KeyboardKeeper keyboard;
  // The box is owned by the owner's top-level window, which it keeps from
  // the user while it runs, whichever of its controls was named.
  const HWND top = owner ? GetAncestor(owner, GA_ROOT) : 0;
  // An owner that was disabled already, as by an outer modal run, stays disabled when this box
  // ends.
  const bool disableOwner = top && IsWindowEnabled(top);
  if (disableOwner) EnableWindow(top, FALSE);
  const int answer = vxwin::CurrentBackEnd().ShowMessageBox(
      owner, vxwin::FromWide(text), caption ? vxwin::FromWide(caption) : u"Error", type);
  if (disableOwner) EnableWindow(top, TRUE);
  keyboard.GiveBack();
  return answer;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  const std::u16string wideText = vxwin::FromAnsi(text);
  const std::u16string wideCaption = vxwin::FromAnsi(caption);
  return MessageBoxW(owner, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, type);
}
