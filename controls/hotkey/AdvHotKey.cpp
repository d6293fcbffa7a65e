/*
 * Each key-down message, plain or system, goes to one handler that joins the virtual key with the
 * modifiers held, stores the shortcut and rewrites the text. Character and right-button messages
 * end here, so the edit never changes its own text from them.
 */
#include "controls/hotkey/AdvHotKey.h"

#include "controls/style/StylePainter.h"
#include "platform/vcl/controls/base/PaletteQuery.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr char kNoHotKey[] = "(None)";

// GetKeyState sets the high bit while a key is down, which makes its SHORT negative.
bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

TAdvCustomHotKey::TAdvCustomHotKey(TComponent* owner) : TPaletteAware<TCustomEdit>(owner) {
  SetText(kNoHotKey);
}

void TAdvCustomHotKey::SetHotKey(TShortCut hotKey) {
  if (hotKey_ == hotKey) return;
  hotKey_ = hotKey;
  SetText(ShortCutToText(hotKey));
}

void TAdvCustomHotKey::KeyPressed(WORD key) {
  if (key == VK_BACK) {
    hotKey_ = 0;
    SetText(kNoHotKey);
    return;
  }
  // A modifier alone keeps the previous shortcut; it counts once another key goes down with it.
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return;
  TShortCut shortCut = TShortCut(key & 0xFF);
  // Ctrl with A gives 0x41 | scCtrl.
  if (Held(VK_CONTROL)) shortCut |= scCtrl;
  if (Held(VK_SHIFT)) shortCut |= scShift;
  if (Held(VK_MENU)) shortCut |= scAlt;
  hotKey_ = shortCut;
  SetText(ShortCutToText(shortCut));
}

void TAdvCustomHotKey::Dispatch(TMessage& message) {
  switch (message.Msg) {
    // Combinations with Alt arrive as system keys.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      KeyPressed(WORD(message.WParam));
      message.Result = 0;
      return;
    case CM_GETPALETTE:
      message.Result = LRESULT(PaletteHandle());
      return;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_RBUTTONDOWN:
      message.Result = 0;
      return;
    // The edit paints first, or it would cover the border.
    case WM_PAINT:
      TPaletteAware<TCustomEdit>::Dispatch(message);
      if (BorderStyle() == bsSingle)
        DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
      return;
    default:
      TPaletteAware<TCustomEdit>::Dispatch(message);
  }
}
