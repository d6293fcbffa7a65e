/*
 * Runs a form modally with its owner disabled, enabling the owner again only if it was enabled
 * before.
 */
#include "platform/vcl/dialogs/OwnedModal.h"

#include "platform/windows/WinUser.h"

TModalResult ShowModalOver(TForm& form, HWND owner) {
  const vxwin::KeyboardKeeper keyboard;
  const bool disableOwner = owner != 0 && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  const TModalResult result = form.ShowModal();
  if (disableOwner) EnableWindow(owner, TRUE);
  keyboard.GiveBack();
  return result;
}
