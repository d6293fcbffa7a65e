/*
 * Builds one strip menu on first use and shares it between the edits. For a TEdit256,
 * ShowEditPopupMenu sets the enabled states and the command handler for the edit at hand, then
 * opens the menu. The numbers in the SetItemEnabled calls are positions in kLines, separators
 * included, so the table and those calls must change together.
 */
#include "ui/menus/EditPopupMenu.h"

#include "controls/std/Edit256.h"
#include "controls/std/EditPopup.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/exchange/Clipboard.h"

namespace {

TStripMenuObj* g_menu = nullptr;

struct MenuLine {
  const char16_t* caption;
  WORD command;
};

constexpr MenuLine kLines[] = {{u"&Undo", 101},  {u"-", 0},         {u"Cu&t", 102}, {u"&Copy", 103},
                               {u"&Paste", 104}, {u"&Delete", 105}, {u"-", 0},      {u"Select &All", 106}};

}  // namespace

TStripMenuObj* InstallEditPopupMenu() {
  if (g_menu != nullptr) return g_menu;
  g_menu = new TStripMenuObj(Application);
  g_menu->Flat = true;
  g_menu->SetColors(0, TColor(0xFFFFFF), TColor(0xFFFFFF), TColor(0x808080));
  for (const MenuLine& line : kLines) g_menu->Items()->Add(line.caption, line.command);
  EditPopupProc = ShowEditPopupMenu;
  return g_menu;
}

void ShowEditPopupMenu(TCustomEdit* edit, int x, int y) {
  TStripMenuObj& menu = *InstallEditPopupMenu();
  if (auto* edit256 = dynamic_cast<TEdit256*>(edit)) {
    const bool selected = edit256->SelLength() > 0;
    const bool writable = !edit256->ReadOnly();
    menu.SetItemEnabled(0, edit256->CanUndo());
    // Cut changes the text as well as copying it, so unlike Copy it also needs a writable edit.
    menu.SetItemEnabled(2, selected && writable);
    menu.SetItemEnabled(3, selected);
    menu.SetItemEnabled(4, writable && IsClipboardFormatAvailable(CF_TEXT));
    // Delete removes the selection, so it needs one.
    menu.SetItemEnabled(5, selected && writable);
    menu.SetItemEnabled(7, !edit256->Text().empty());
    // Replaces the handler set for the edit that used the menu before.
    menu.OnCommand = [edit256](TPersistent*, int command) { EditMenuCommand(edit256, command); };
  }
  const POINT screen = edit->ClientToScreen({x, y});
  menu.Popup(screen.x, screen.y);
}
