/*
 * Builds a modal form with the icon, buttons and text asked for, places it over the owner window,
 * and returns either an answer supplied from outside or the result of showing the form.
 */
#include "editor/window/EditorMessageBox.h"

#include <memory>

#include "editor/window/EditorMsgForm.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/window/MessageBox.h"

namespace vxedit {

namespace {

// The system box's icon of a kind, for the record of boxes shown.
UINT IconType(int icon) {
  switch (icon) {
    case EMB_ICON_WARNING:
      return MB_ICONWARNING;
    case EMB_ICON_ERROR:
      return MB_ICONERROR;
    case EMB_ICON_INFORMATION:
      return MB_ICONINFORMATION;
    case EMB_ICON_QUESTION:
      return MB_ICONQUESTION;
    default:
      return 0;
  }
}

}  // namespace

int EditorMessageBox(HWND owner, const std::u16string& text, int icon, WORD buttons,
                     const std::u16string& caption) {
  const auto form = std::make_unique<TEditorMsgFrm>(Application);
  form->SetIcon(icon);
  form->SetButtons(buttons);
  form->SetMessage(text);
  form->StandOver(owner);
  // Asked before ShowModal, because an answer found here means the form is never shown. It passes
  // FirstResult, so the buttons must be set by then.
  const std::optional<int> scripted =
      vxwin::OwnMessageBoxAnswer(owner, text, caption, IconType(icon), form->FirstResult());
  return scripted ? *scripted : form->ShowModal();
}

}  // namespace vxedit
