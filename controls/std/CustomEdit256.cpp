/*
 * Draws an edit's own border over the window frame and turns navigation keys into messages for the
 * top parent. Painting comes in through Dispatch, which calls DrawBorder for both WM_NCPAINT and
 * WM_PAINT. AutoNextKey and AutoNextAtMaxLength are there for derived edits to call from their key
 * and character handling.
 */
#include "controls/std/CustomEdit256.h"

#include "controls/std/KeyHelpers.h"
#include "controls/style/StylePainter.h"
#include "platform/windows/input/VirtualKeys.h"

TCustomEdit256::TCustomEdit256(TComponent* owner) : TPaletteAware<TCustomEdit>(owner) {}

void TCustomEdit256::SetFlat(bool flat) {
  if (flat_ == flat) return;
  flat_ = flat;
  Invalidate();
}

void TCustomEdit256::SetFlatShadow(bool flatShadow) {
  if (flatShadow_ == flatShadow) return;
  flatShadow_ = flatShadow;
  Invalidate();
}

void TCustomEdit256::SetBackColor(TColor color) {
  TPaletteAware<TCustomEdit>::SetBackColor(color);
  // Only the flat look ties the two colours together, because its underline border is painted with
  // Color() rather than BackColor().
  if (flat_) SetColor(color);
}

void TCustomEdit256::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  TPaletteAware<TCustomEdit>::SetColors(palette, back, high, shad);
  if (flat_) SetColor(back);
}

void TCustomEdit256::DrawBorder() {
  if (!HandleAllocated() || BorderStyle() != bsSingle) return;
  // The shadow is tested first, so it wins when both flags are set.
  if (flatShadow_) {
    DrawBorderFlatShadow(Handle(), PaletteHandle(), BackColor(), ShadColor());
  } else if (flat_) {
    DrawBorderUnderline(Handle(), PaletteHandle(), Color(), ShadColor());
  } else {
    DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
  }
}

bool TCustomEdit256::AutoNextKey(WORD key) {
  if (!autoNext_) return false;
  switch (key) {
    case VK_RETURN:
    case VK_NEXT:
    case VK_DOWN:
      SendToTopParent(this, CM_DIALOGKEY, VK_TAB, 0);
      return true;
    case VK_PRIOR:
    case VK_UP:
      SendToTopParent(this, CM_DIALOGKEY, VK_UP, 0);
      return true;
    default:
      return false;
  }
}

void TCustomEdit256::AutoNextAtMaxLength() {
  // A MaxLength of 0 means no limit and never moves the focus; with 5, the fifth character does.
  if (autoNext_ && MaxLength() > 0 && int(Text().size()) >= MaxLength())
    SendToTopParent(this, CM_DIALOGKEY, VK_TAB, 0);
}

void TCustomEdit256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_NCPAINT:
      DrawBorder();
      // The inherited handler is not called here, so the system's border is not drawn under this
      // one.
      message.Result = 0;
      return;
    case WM_PAINT:
      TPaletteAware<TCustomEdit>::Dispatch(message);
      DrawBorder();
      return;
    default:
      TPaletteAware<TCustomEdit>::Dispatch(message);
  }
}
