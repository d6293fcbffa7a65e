/*
 * Holds the hook a right press calls to open a menu, and carries out the picked command on the
 * edit, so a menu must use the numbers handled here.
 */
#include "controls/std/EditPopup.h"

#include "platform/vcl/controls/text/Edit.h"

std::function<void(TCustomEdit* edit, int x, int y)> EditPopupProc;

void EditMenuCommand(TCustomEdit* edit, int command) {
  switch (command) {
    case 101:
      edit->Undo();
      break;
    case 102:
      edit->CutToClipboard();
      break;
    case 103:
      edit->CopyToClipboard();
      break;
    case 104:
      edit->PasteFromClipboard();
      break;
    case 105:
      edit->ClearSelection();
      break;
    case 106:
      edit->SelectAll();
      break;
    default:
      break;
  }
}
