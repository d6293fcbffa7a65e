// The editor's resource module: one per process, shared by every editor
// window. It holds the seven popup menus, drawn with the tool strip
// "STDTOOL" cut into 16-pixel images; a chosen command reaches the window
// the menu was last pointed at as WM_COMMAND.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls/dex/DexImageStrip.h"
#include "editor/resources/EditorMenus.h"
#include "platform/vcl/graphics/ImageList.h"
#include "ui/menus/StripMenuObj.h"

namespace vxedit {

class TEditorResource final : public TComponent {
 public:
  // Builds the menus and loads "STDTOOL" from the module's resources.
  TEditorResource(TComponent* owner, HMODULE module);

  TImageList* mnuImages;
  TDEXImage* DexImages;

  TStripMenuObj* Menu(TEditorMenu menu) const { return menus_[std::size_t(menu)]; }
  // The window that receives the menu's commands from now on.
  void SetMenuOwner(TEditorMenu menu, HWND window);
  // A host's item in each menu that takes host items: before the item whose
  // command is -anchor when anchor is negative, after the item whose command
  // is anchor when positive, at the end of the top level when no item has
  // that command.
  void AddHostItem(const std::u16string& caption, WORD command, int image, int anchor);

 private:
  void mnuEditSelCommand(TEditorMenu menu, int command) const;

  std::array<TStripMenuObj*, kEditorMenuCount> menus_{};
  std::array<HWND, kEditorMenuCount> owners_{};
};

// The tool-strip images beside the format commands and the entries of the
// format lists.
constexpr int kCharacterFormatImage = 20;
constexpr int kParagraphFormatImage = 21;
constexpr int kTabsImage = 18;
constexpr int kBordersImage = 22;
constexpr int kBulletImage = 23;

// The process's module, made when the library loads; null before and
// after. Making it again replaces it.
TEditorResource* SharedEditorResource();
void MakeSharedEditorResource(HMODULE module);
void FreeSharedEditorResource();
// Draws an image of the shared module's tool strip; nothing while there is
// no module.
void DrawSharedToolImage(TCanvas& canvas, int x, int y, int image);

}  // namespace vxedit
