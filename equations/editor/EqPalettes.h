// The formula editor's thirteen palettes as data: each palette's name, the
// button that opens it and its item buttons, each inserting one item, and
// the button that shows an item (its "Symbol" character, or the item
// drawn small).
#pragma once

#include <span>
#include <string>

#include "controls/tools/ToolButtonBase.h"
#include "equations/model/Equation.h"

namespace vxeq {

// What one item button inserts: `InsertItem`(command, a, p1, p2); command
// 0 adds a row to a stack.
struct EqPaletteItem {
  const char* name;
  int command;
  int a = 0;
  int p1 = 0;
  int p2 = 0;
  // The caption drawn in place of the item, when it has one.
  const char16_t* caption = nullptr;
};

struct EqPalette {
  const char* name;
  const char* opener;
  const char16_t* hint;
  // Character buttons show their character in the bold "Symbol" face.
  bool boldSymbols;
  std::span<const EqPaletteItem> items;
};

// The command that adds a row to the stack that owns the caret's row.
inline constexpr int kAddRowCommand = 0;
// Command 10: a "Symbol" character.
inline constexpr int kSymbolCommand = 10;

std::span<const EqPalette> EqPalettes();

// An item button: the "Symbol" character of command 10 (face 0), a caption,
// or the item itself drawn to fit.
class TEqPaletteButton final : public TToolButtonBase {
 public:
  TEqPaletteButton(TComponent* owner, const EqPaletteItem& item, bool boldSymbols);
  const EqPaletteItem& Item() const { return item_; }

 protected:
  bool HasImage() const override;
  void DrawImage(TCanvas& canvas, int offset) override;
  void DrawCaption(TCanvas& canvas, RECT rect) override;

 private:
  // The drawn part of the row centred in room, shrunk where it is larger.
  static void DrawInk(TCanvas& canvas, TEquation& row, const RECT& room);

  const EqPaletteItem& item_;
  bool boldSymbols_;
};

}  // namespace vxeq
