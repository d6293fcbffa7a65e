/*
 * Picks and opens the popup menu for a right click. SituationAt turns the point and the editor's
 * state into plain flags, and ChoosePopupMenu maps these to a menu without touching the editor.
 * ShowPopupMenu then sets item states, owner, colours and shortcuts before the menu opens. The
 * menus belong to a shared resource, so these settings are written again at each opening.
 */
#include "editor/window/EditorPopup.h"

#include "controls/scheme/ColorScheme.h"
#include "editor/resources/EditorResource.h"
#include "editor/window/FormatEditor.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/window/WindowGeometry.h"

namespace vxedit {

namespace {

constexpr int kPasteImage = 14;
constexpr int kBitmapPasteImage = 4;

// The items whose shortcut texts come from the keyboard map: menu command
// and keyboard command.
struct TShortcutRow {
  WORD Item;
  int Command;
};
// An item with command 134, for example, shows the shortcut of keyboard command 9. Items not
// listed keep their text.
constexpr TShortcutRow kShortcutRows[] = {
    {24320, 69}, {24321, 67}, {24322, 68}, {24324, 79}, {24325, 80}, {134, 9},  {135, 10},
    {1001, 7},   {1002, 64},  {1003, 62},  {1004, 61},  {1005, 63},  {1006, 8}, {1009, 1},
    {1010, 0},   {1011, 5},   {1012, 4},   {1014, 2},   {1015, 3},
};

void SetShortcuts(TAdvMenuItems& items, const TEditorKeyboard& keyboard) {
  for (int i = 0; i < items.Count(); ++i) {
    TAdvMenuItem& item = *items.Items(i);
    // Goes down into submenus first, so listed items are found at any depth.
    if (item.HasSubItems()) SetShortcuts(item.SubItems(), keyboard);
    for (const TShortcutRow& row : kShortcutRows) {
      if (row.Item == item.Command) item.Shortcut = keyboard.GetShortcut(row.Command);
    }
  }
}

TPopupSituation SituationAt(TFormatEditor& editor, POINT client) {
  TPopupSituation s;
  LONG position = -1;
  // HitKind takes layout coordinates across, hence the added origin. It also sets the object under
  // the mouse, so it must run before UnderMouse is read.
  s.Kind = editor.Mouse.HitKind(client.x + editor.HorizontalOrigin(), client.y, position);
  s.Floating = s.Kind == THitKind::Object && editor.Mouse.UnderMouse()->Info.Floating != 0;
  s.Editing = editor.State().EditingAllowed();
  s.NormalDocument = editor.State().Document.Context.DocType == DOC_NORMAL;
  s.Selection = editor.State().Selection().Active();
  return s;
}

void SetItemStates(TStripMenuObj& menu, TEditorMenu which, const TFormatEditor& editor) {
  // Items are addressed by position, so reordering a menu means changing the indices here.
  TAdvMenuItems& items = *menu.Items();
  switch (which) {
    case TEditorMenu::Floated: {
      const bool picture = editor.Mouse.UnderMouse()->Info.Kind == OBJ_PICTURE;
      items.Items(0)->Enabled = picture;
      items.Items(2)->Enabled = picture;
      break;
    }
    case TEditorMenu::NoModify:
      items.Items(0)->Enabled = editor.State().Selection().Active();
      break;
    case TEditorMenu::NoSel:
    case TEditorMenu::NoFormat: {
      // A bitmap wins over text: with both on the clipboard the paste item shows the bitmap image.
      const bool bitmap = IsClipboardFormatAvailable(CF_BITMAP) != 0;
      items.Items(0)->Enabled =
          bitmap || IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
      items.Items(0)->ImageIndex = bitmap ? kBitmapPasteImage : kPasteImage;
      break;
    }
    default:
      break;
  }
}

}  // namespace

// An object decides first, then whether editing is allowed, then the document type, then the
// selection. With editing off and no object hit, the result is NoModify whatever the document
// type.
std::optional<TEditorMenu> ChoosePopupMenu(const TPopupSituation& s) {
  if (s.Kind == THitKind::Object) {
    if (!s.Editing) return std::nullopt;
    return s.Floating ? TEditorMenu::Floated : TEditorMenu::ObjSel;
  }
  if (!s.Editing) return TEditorMenu::NoModify;
  if (!s.NormalDocument) return s.Selection ? TEditorMenu::NoFormatSel : TEditorMenu::NoFormat;
  return s.Selection ? TEditorMenu::EditSel : TEditorMenu::NoSel;
}

void ShowPopupMenu(TFormatEditor& editor, POINT client) {
  TEditorResource* resource = SharedEditorResource();
  if (resource == nullptr) return;
  const std::optional<TEditorMenu> which = ChoosePopupMenu(SituationAt(editor, client));
  if (!which) return;
  TStripMenuObj& menu = *resource->Menu(*which);
  SetItemStates(menu, *which, editor);
  resource->SetMenuOwner(*which, editor.Window);
  const TColor text = IsDark(TColor(editor.State().BackColor())) ? clWhite : clBlack;
  menu.Font()->SetColor(text);
  menu.HighlightText = text;
  SetShortcuts(*menu.Items(), editor.Editing.Keyboard);
  // ClientToScreen converts in place, so it works on a copy.
  POINT screen = client;
  ClientToScreen(editor.Window, &screen);
  menu.Popup(screen.x, screen.y);
}

}  // namespace vxedit
