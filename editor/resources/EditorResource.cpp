#include "editor/resources/EditorResource.h"

#include "foundation/fonts/FontInstalled.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

namespace {

constexpr int kToolImageWidth = 16;
constexpr int kFloatedPropertiesItem = 6;

// The place for a host's item in a menu's top level, from its anchor.
int HostItemIndex(const TAdvMenuItems& items, int anchor) {
  const int command = anchor < 0 ? -anchor : anchor;
  if (command == 0) return items.Count();  // separators and sub-menu heads carry 0
  for (int i = 0; i < items.Count(); ++i) {
    if (items.Items(i)->Command == command) return anchor < 0 ? i : i + 1;
  }
  return items.Count();
}

std::unique_ptr<TEditorResource>& SharedSlot() {
  static std::unique_ptr<TEditorResource> shared;
  return shared;
}

}  // namespace

TEditorResource* SharedEditorResource() { return SharedSlot().get(); }

void MakeSharedEditorResource(HMODULE module) {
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
    menu->OnCommand = [this, which](TPersistent*, int command) { mnuEditSelCommand(which, command); };
    BuildEditorMenu(which, *menu->Items());
    menus_[std::size_t(i)] = menu;
  }
  Menu(TEditorMenu::Floated)->Items()->Items(kFloatedPropertiesItem)->Bold = true;
}

void TEditorResource::SetMenuOwner(TEditorMenu menu, HWND window) { owners_[std::size_t(menu)] = window; }

void TEditorResource::AddHostItem(const std::u16string& caption, WORD command, int image, int anchor) {
  for (int i = 0; i < kEditorMenuCount; ++i) {
    if (!TakesHostItems(TEditorMenu(i))) continue;
    TAdvMenuItems& items = *menus_[std::size_t(i)]->Items();
    items.Insert(HostItemIndex(items, anchor), caption, command)->ImageIndex = image;
  }
}

void TEditorResource::mnuEditSelCommand(TEditorMenu menu, int command) const {
  const HWND owner = owners_[std::size_t(menu)];
  if (owner != 0) SendMessageW(owner, WM_COMMAND, WPARAM(WORD(command)), 0);
}

}  // namespace vxedit
