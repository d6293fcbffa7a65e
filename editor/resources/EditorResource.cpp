/*
 * Owns the shared set of popup menus and routes their commands. The constructor loads the image
 * strip, then builds each menu from its rows and gives it a handler that knows which menu it
 * serves. Choosing an item looks up the window last set with SetMenuOwner for that menu and sends
 * it WM_COMMAND, so the owner has to be set before the menu is used. Host items are inserted later
 * into the menus already built.
 */
#include "editor/resources/EditorResource.h"

#include "foundation/fonts/FontInstalled.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

namespace {

constexpr int kToolImageWidth = 16;
// Position among the top-level items of the floating object's menu; sub-menu items do not count.
constexpr int kFloatedPropertiesItem = 6;

// The collection that holds the item sending the command, searched
// through the submenus too, and the item's index in it.
bool FindAnchor(TAdvMenuItems& items, WORD command, TAdvMenuItems*& holder, int& index) {
  // Searches depth first and takes the first match in menu order. On failure holder and index keep
  // the values the caller gave them.
  for (int i = 0; i < items.Count(); ++i) {
    const TAdvMenuItem& item = *items.Items(i);
    if (item.Command == command) {
      holder = &items;
      index = i;
      return true;
    }
    if (item.HasSubItems() && FindAnchor(item.SubItems(), command, holder, index)) return true;
  }
  return false;
}

// A host's item goes beside its anchor (before it for a negative anchor),
// wherever in the menu that stands; without one, at the end of the top level.
void InsertHostItem(TAdvMenuItems& top, const std::u16string& caption, WORD command, int image, int anchor) {
  // In the EditSel menu, 1002 is item 1 of the format sub-menu: anchor -1002 inserts at 1, anchor
  // 1002 at 2. In NoFormatSel the same command is top-level item 11, so the new item goes there.
  // The limit of 0xFFFF comes before the cast to WORD, which would otherwise turn 66537 into 1001
  // and match the wrong item.
  const int anchorCommand = anchor < 0 ? -anchor : anchor;
  TAdvMenuItems* holder = &top;
  int index = top.Count();
  // Separators and sub-menu heads carry 0: no anchor.
  if (anchorCommand == 0 || anchorCommand > 0xFFFF || !FindAnchor(top, WORD(anchorCommand), holder, index)) {
    holder = &top;
    index = top.Count();
  } else if (anchor > 0) {
    ++index;
  }
  holder->Insert(index, caption, command)->ImageIndex = image;
}

std::unique_ptr<TEditorResource>& SharedSlot() {
  static std::unique_ptr<TEditorResource> shared;
  return shared;
}

}  // namespace

TEditorResource* SharedEditorResource() { return SharedSlot().get(); }

void MakeSharedEditorResource(HMODULE module) {
  // The old module is destroyed before the new one is built; until the assignment,
  // SharedEditorResource returns null.
  SharedSlot().reset();
  SharedSlot() = std::make_unique<TEditorResource>(nullptr, module);
}

void FreeSharedEditorResource() { SharedSlot().reset(); }

void DrawSharedToolImage(TCanvas& canvas, int x, int y, int image) {
  if (const TEditorResource* shared = SharedEditorResource()) shared->DexImages->Draw(canvas, x, y, image);
}

TEditorResource::TEditorResource(TComponent* owner, HMODULE module)
    : TComponent(owner), mnuImages(new TImageList(this)), DexImages(new TDEXImage(this)) {
  TDEXBitmap strip;
  strip.LoadFromResourceName(module, "STDTOOL");
  DexImages->SetDEXBitmap(&strip);
  // A remainder narrower than 16 pixels is dropped. The highest image in the menu rows is 40,
  // which takes a strip at least 656 pixels wide.
  DexImages->SetCount(strip.GetWidth() / kToolImageWidth);
  TFont font;
  font.SetName(IsFontInstalled("Tahoma") ? "Tahoma" : "MS Sans Serif");
  font.SetSize(8);
  for (int i = 0; i < kEditorMenuCount; ++i) {
    const auto which = TEditorMenu(i);
    TStripMenuObj* menu = new TStripMenuObj(this);
    menu->HighlightText = clWhite;
    menu->SetFont(&font);
    menu->Images = mnuImages;
    menu->DexImages = DexImages;
    // The menu's value is captured by copy, so each handler keeps its own after the loop moves on.
    menu->OnCommand = [this, which](TPersistent*, int command) { mnuEditSelCommand(which, command); };
    BuildEditorMenu(which, *menu->Items());
    menus_[std::size_t(i)] = menu;
  }
  Menu(TEditorMenu::Floated)->Items()->Items(kFloatedPropertiesItem)->Bold = true;
}

void TEditorResource::SetMenuOwner(TEditorMenu menu, HWND window) { owners_[std::size_t(menu)] = window; }

void TEditorResource::AddHostItem(const std::u16string& caption, WORD command, int image, int anchor) {
  for (int i = 0; i < kEditorMenuCount; ++i) {
    // The anchor is looked up afresh in each menu, so one call may place the item beside its
    // anchor in one and at the end of another.
    if (!TakesHostItems(TEditorMenu(i))) continue;
    InsertHostItem(*menus_[std::size_t(i)]->Items(), caption, command, image, anchor);
  }
}

void TEditorResource::mnuEditSelCommand(TEditorMenu menu, int command) const {
  const HWND owner = owners_[std::size_t(menu)];
  // A menu without an owner drops the command. The high word of wParam stays zero, as for a menu
  // choice, and the send returns only after the window has handled it.
  if (owner != 0) SendMessageW(owner, WM_COMMAND, WPARAM(WORD(command)), 0);
}

}  // namespace vxedit
