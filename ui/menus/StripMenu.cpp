/*
 * Runs the windows of a strip menu: they size themselves from the items, paint them, follow mouse
 * and keys and report the chosen command. Open submenus form a chain linked by parentMenu_ and
 * subMenu_. A new window takes the mouse capture, so it also gets moves over its ancestors, and
 * ItemAtPoint looks up the chain for them. A choice hides the chain, fires the command and then
 * closes, in that order. Closing and freeing go through callbacks, since a window's own code may
 * still be running.
 */
#include "ui/menus/StripMenu.h"

#include <algorithm>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "graphics/device/ColorGradients.h"
#include "platform/base/Clock.h"
#include "platform/base/TextEncodings.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/PopUpKinds.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

bool MenuAnimation = true;
// About 0.9 ms a step, as the menus were tuned to slide.
unsigned MenuStepMicroseconds = 900;

namespace {

constexpr int kFirstItemTop = 4;
constexpr int kSeparatorHeight = 8;

// Rows of the radio dot, left to right, 1 = pixel set.
constexpr BYTE kRadioDot[8] = {0x38, 0x7C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38, 0x00};

// Measures with a copy of the font, so bold does not touch the menu's own. Ampersands are counted
// as characters, which leaves captions a little spare room.
SIZE MeasureText(const TFont& font, bool bold, const std::u16string& text) {
  TFont measured;
  measured.Assign(&font);
  if (bold) measured.SetStyle(TFontStyles{fsBold});
  const TMemoryDC dc;
  const TSelection selected(dc.get(), measured.Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
  return size;
}

void Line(HDC dc, int x1, int y, int x2, TColor color) { FillRectColor(dc, {x1, y, x2, y + 1}, color); }

}  // namespace

TStripMenu::TStripMenu(TComponent* owner) : TCustomControl256(owner) {
  SetVisible(false);
  SetCursor(crArrow);
  SetColor(clWhite);
  Font()->SetStyle(TFontStyles{});
  Font()->SetSize(8);
}

// The submenu goes first, with both links cut beforehand so that its destructor does not write to
// this window. The capture is released only if this window holds it, so a newer menu keeps its
// own.
TStripMenu::~TStripMenu() {
  if (subMenu_ != nullptr) {
    TStripMenu* sub = subMenu_;
    subMenu_ = nullptr;
    sub->parentMenu_ = nullptr;
    delete sub;
  }
  if (parentMenu_ != nullptr && parentMenu_->subMenu_ == this) parentMenu_->subMenu_ = nullptr;
  if (OnClose) OnClose(nullptr);
  if (barLink_ != nullptr) ResetPullDownItems(barLink_->Bar());
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  Screen->SetCursor(crDefault);
}

// A child of the desktop, so no form clips it, and topmost to stay above the forms. CS_SAVEBITS
// lets Windows keep the pixels underneath and restore them without a repaint.
void TStripMenu::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  params.WindowClass.style |= CS_SAVEBITS;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  params.WndParent = GetDesktopWindow();
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WinClassName = u"ZKStripMenu";
}

void TStripMenu::CreateWnd() {
  TCustomControl256::CreateWnd();
  SetPopUpKind(Handle(), PopUpKind::kMenu);
  // With the capture taken at creation, clicks outside the menu reach it too and can close it.
  SetCapture(Handle());
  Screen->SetCursor(crArrow);
}

void TStripMenu::SetHighlightText(TColor color) { highlightText_ = color; }

void TStripMenu::SetImages(TImageList* images) {
  images_ = images;
  if (!givenHeight_) Measure();
}

void TStripMenu::SetDexImages(TDEXImage* images) {
  dexImages_ = images;
  if (!givenHeight_) Measure();
}

// A height counts only with fixedHeight_ set; otherwise, and for 0, the row height is worked out
// from the font and images.
void TStripMenu::SetItemHeight(int height) {
  givenHeight_ = fixedHeight_ && height != 0;
  if (givenHeight_) itemHeight_ = height;
  Measure();
}

// The list is used in place, not copied, so it must stay alive while the window uses it.
void TStripMenu::SetItems(TAdvMenuItems* items) {
  items_ = items;
  Measure();
}

// The column is at least 2 wider than a row is high: with no images and rows of 21 it is max(20,
// 23) = 23. dexImages_ goes before images_ when both are set.
int TStripMenu::IconColumnWidth() const {
  int width = 20;
  if (dexImages_ != nullptr) {
    width = dexImages_->Width() + 8;
  } else if (images_ != nullptr) {
    width = images_->Width() + 8;
  }
  return std::max(width, itemHeight_ + 2);
}

// Text 13 pixels high gives rows of 21, and images 16 high raise that to 24.
void TStripMenu::AutoItemHeight() {
  const int text = MeasureText(*Font(), false, u"A").cy;
  if (dexImages_ != nullptr) {
    itemHeight_ = (text < dexImages_->Height() ? dexImages_->Height() : text) + 8;
  } else if (images_ != nullptr) {
    itemHeight_ = std::max(text, images_->Height()) + 8;
  } else {
    itemHeight_ = text + 8;
  }
}

// Sizes the window from its items and keeps its position. The 8 to start with is the 4 above the
// first item and 4 below the last, so three rows of 21 and a separator make 8 + 63 + 8 = 79.
// Without items the old size stays.
void TStripMenu::Measure() {
  if (!givenHeight_) AutoItemHeight();
  if (items_ == nullptr) return;
  int height = 8;
  int widest = 0;
  for (int i = 0; i < items_->Count(); ++i) {
    const TAdvMenuItem& item = *items_->Items(i);
    if (item.IsSeparator()) {
      height += kSeparatorHeight;
      continue;
    }
    height += itemHeight_;
    // Measured in bold whether or not the item is, so a Bold caption fits.
    int width = MeasureText(*Font(), true, item.ShownCaption()).cx + 4;
    if (item.Shortcut != 0) {
      width += MeasureText(*Font(), true, WidenBytes(ShortCutToText(item.Shortcut))).cx + 10;
    } else if (item.HasSubItems()) {
      width += 20;
    }
    widest = std::max(widest, width);
  }
  SetBounds(Left(), Top(), 30 + widest, height);
}

// With rows of 21, item 0 spans 4 to 24 and item 1 starts at 25. The bottom is one short of the
// row, and the drawing code adds it back. PtInRect leaves out the bottom edge, so a pointer at 24
// hits no item. The index must be valid and items_ set.
RECT TStripMenu::ItemRect(int index) const {
  int top = kFirstItemTop;
  for (int i = 0; i < index; ++i) top += items_->Items(i)->IsSeparator() ? kSeparatorHeight : itemHeight_;
  const int height = items_->Items(index)->IsSeparator() ? kSeparatorHeight : itemHeight_;
  return {2, top, ClientWidth() - 2, top + height - 1};
}

// Gives this window's item under the screen point, or kItemAbove when the point is over an
// ancestor's item, with found set to that ancestor. Over the bar the result is kItemAbove with
// found still null. Separators and disabled items give kNoItem, and a point inside this window is
// not looked up in its ancestors.
int TStripMenu::ItemAtPoint(POINT screen, TStripMenu*& found) const {
  const POINT point = ScreenToClient(screen);
  if (point.x >= 0 && point.y >= 0 && point.x < Width() && point.y < Height()) {
    for (int i = 0; items_ != nullptr && i < items_->Count(); ++i) {
      const RECT rect = ItemRect(i);
      if (PtInRect(&rect, point)) {
        const TAdvMenuItem& item = *items_->Items(i);
        return item.IsSeparator() || !item.Enabled ? kNoItem : i;
      }
    }
    return kNoItem;
  }
  if (parentMenu_ == nullptr) {
    // Over an item of the menu bar that opened this menu: found stays null.
    if (barLink_ == nullptr) return kNoItem;
    TWinControl& bar = barLink_->Bar();
    return PullDownItemAt(bar, bar.ScreenToClient(screen)) ? kItemAbove : kNoItem;
  }
  TStripMenu* further = nullptr;
  const int there = parentMenu_->ItemAtPoint(screen, further);
  if (there == kNoItem) return kNoItem;
  found = there == kItemAbove ? further : parentMenu_;
  return kItemAbove;
}

void TStripMenu::MoveHot(int index) {
  if (index == hotIndex_) return;
  hotIndex_ = index;
  Invalidate();
  if (index < 0) return;
  if (OnMouseOver) OnMouseOver(this);
}

void TStripMenu::MouseMoved() {
  if (HandleAllocated()) SetCapture(Handle());
  if (firstPaint_) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  TStripMenu* found = nullptr;
  const int index = ItemAtPoint(cursor, found);
  if (index == kItemAbove && found == nullptr) {
    // The bar takes over: it stays open and drops down the item under the
    // pointer.
    MoveHot(kNoItem);
    ReleaseCapture();
    // Calls the callback directly because CloseChain would tell the bar that no menu is open, and
    // hovering would then not open the next one.
    if (CloseChainCallback) CloseChainCallback(Root());
    return;
  }
  if (index == kItemAbove) {
    MoveHot(kNoItem);
    if (found != nullptr && found->subMenu_ != nullptr) {
      TStripMenu* ignored = nullptr;
      // The submenu stays while the pointer is on the item that opened it. On another item of that
      // ancestor it closes, and this window goes with it.
      if (found->ItemAtPoint(cursor, ignored) != found->subMenu_->openerIndex_) found->CloseSubMenu();
    }
    return;
  }
  const int old = hotIndex_;
  MoveHot(index);
  if (index != old && index >= 0 && items_->Items(index)->HasSubItems()) OpenSubMenu(index);
}

// Makes the submenu window with this menu's settings and callbacks and places it at the item's
// right edge. OnClose and barLink_ are not passed on, so dealing with the bar is left to the root.
void TStripMenu::OpenSubMenu(int index) {
  const TAdvMenuItem& item = *items_->Items(index);
  if (!item.HasSubItems()) return;
  CloseSubMenu();
  POINT point = ClientToScreen({ClientWidth() - 4, ItemRect(index).top});
  auto sub = new TStripMenu(this);
  sub->SetParentWindow(GetDesktopWindow());
  // Heights, font and images must be in place before SetItems, which measures with them.
  sub->fixedHeight_ = fixedHeight_;
  sub->givenHeight_ = givenHeight_;
  sub->itemHeight_ = itemHeight_;
  sub->SetTag(Tag());
  sub->Font()->Assign(Font());
  sub->images_ = images_;
  sub->dexImages_ = dexImages_;
  sub->SetItems(&item.SubItems());
  sub->orientation_ = orientation_;
  sub->highlightText_ = highlightText_;
  sub->flat_ = flat_;
  sub->OnDropDown = OnDropDown;
  sub->OnMouseOver = OnMouseOver;
  sub->CommandCallback = CommandCallback;
  sub->CloseChainCallback = CloseChainCallback;
  sub->FreeLaterCallback = FreeLaterCallback;
  sub->OnDrawMenu = OnDrawMenu;
  sub->OnDrawItem = OnDrawItem;
  point.x = std::max<LONG>(point.x, 0);
  // On a screen 1080 high, a submenu 200 high asked for at 900 moves up to 880.
  if (point.y + sub->Height() > Screen->Height()) point.y = Screen->Height() - sub->Height();
  const int left = point.x + sub->Width() > Screen->Width() ? Screen->Width() - sub->Width() : point.x;
  if (orientation_ == moGoUp) point.y -= sub->Height();
  sub->SetBounds(left, std::max<LONG>(point.y, 0), sub->Width(), sub->Height());
  // The callers pass the hot item as index. MouseMoved compares with this later to tell whether
  // the pointer is still on the opener.
  sub->openerIndex_ = hotIndex_;
  sub->parentMenu_ = this;
  sub->StoreColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  subMenu_ = sub;
  sub->SetVisible(true);
  SetWindowPos(sub->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Cuts the links first, so the child is no longer found through this menu, then hides it with its
// own submenus and takes the mouse back. Freeing is left to the callback because the call may come
// from the child itself, through MouseMoved or the Left key.
void TStripMenu::CloseSubMenu() {
  if (subMenu_ == nullptr) return;
  TStripMenu* sub = subMenu_;
  subMenu_ = nullptr;
  sub->parentMenu_ = nullptr;
  for (TStripMenu* window = sub; window != nullptr; window = window->subMenu_) window->SetVisible(false);
  if (HandleAllocated()) SetCapture(Handle());
  if (FreeLaterCallback) FreeLaterCallback(sub);
}

TStripMenu* TStripMenu::Root() {
  TStripMenu* root = this;
  while (root->parentMenu_ != nullptr) root = root->parentMenu_;
  return root;
}

void TStripMenu::HideChain() {
  ReleaseCapture();
  for (TStripMenu* window = this; window != nullptr; window = window->parentMenu_) window->SetVisible(false);
}

// The bar is told first, so it stops opening menus on hovering. The callback may free this window,
// so callers touch no member afterwards.
void TStripMenu::CloseChain() {
  TStripMenu* root = Root();
  if (root->barLink_ != nullptr) root->barLink_->SetMenuOpen(false);
  if (CloseChainCallback) CloseChainCallback(root);
}

// A negative index, a disabled item and command 0 are ignored, so callers can pass hotIndex_
// unchecked.
void TStripMenu::FireCommand(int index) {
  if (index < 0 || !CommandCallback) return;
  const TAdvMenuItem& item = *items_->Items(index);
  if (item.Enabled && item.Command != 0) CommandCallback(this, item.Command);
}

// A click on an item with a submenu does nothing. A click on no item, outside the menu too, closes
// the chain without a command.
void TStripMenu::Clicked() {
  if (firstPaint_) return;
  if (hotIndex_ >= 0 && items_->Items(hotIndex_)->HasSubItems()) return;
  // Hidden first, so the menu does not stand over what the command shows; closed last, because
  // firing still needs the items.
  HideChain();
  FireCommand(hotIndex_);
  CloseChain();
}

void TStripMenu::KeyPressed(WORD key) {
  const int count = items_ != nullptr ? items_->Count() : 0;
  if (count == 0) return;
  const auto separator = [this](int i) { return items_->Items(i)->IsSeparator(); };
  const bool hotUsable = hotIndex_ >= 0 && items_->Items(hotIndex_)->Enabled;
  if ((key == VK_RETURN || key == VK_RIGHT) && hotUsable && items_->Items(hotIndex_)->HasSubItems()) {
    OpenSubMenu(hotIndex_);
    return;
  }
  int hot = hotIndex_;
  switch (key) {
    case VK_END:
      hot = count - 1;
      break;
    case VK_HOME:
      hot = 0;
      break;
    case VK_LEFT:
      // In a submenu, Left goes back one level and does not reach the bar code below.
      if (parentMenu_ != nullptr) return parentMenu_->CloseSubMenu();
      break;
    case VK_UP:
      if (hot < 1) {
        hot = count - 1;
      } else {
        // Separators are skipped, but the walk stops at item 0 whatever it is, so the index stays
        // in range. With 8 items and a separator at 1, Up from 2 gives 0, and Up from 0 wraps to
        // 7.
        do --hot;
        while (separator(hot) && hot != 0);
      }
      break;
    case VK_DOWN:
      if (hot < count - 1) {
        do ++hot;
        while (separator(hot) && hot != count - 1);
      } else {
        hot = 0;
      }
      break;
    default:
      // The virtual-key codes of digits and letters equal their ASCII characters, so the key can
      // be matched with a caption's accelerator directly.
      if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        for (int i = 0; i < count; ++i) {
          if (!items_->Items(i)->Enabled || !IsAccel(key, items_->Items(i)->Caption)) continue;
          HideChain();
          FireCommand(i);
          return CloseChain();
        }
      }
  }
  if ((key == VK_LEFT || key == VK_RIGHT) && barLink_ != nullptr) {
    // Copied because this window may be gone after CloseChain.
    TMenuBarLink* bar = barLink_;
    ReleaseCapture();
    CloseChain();
    return bar->MenuKey(key);
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Enter on a disabled item or on none closes the menu just as Escape does.
    if (key == VK_RETURN && hotUsable) {
      HideChain();
      FireCommand(hotIndex_);
    }
    ReleaseCapture();
    return CloseChain();
  }
  MoveHot(hot);
}

void TStripMenu::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Painting covers the whole client area, so erasing first would only add flicker.
      message.Result = 1;
      return;
    case WM_MOUSEMOVE:
      MouseMoved();
      return;
    case WM_LBUTTONDOWN:
      Clicked();
      return;
    case WM_KEYDOWN:
    case CN_KEYDOWN:
      KeyPressed(WORD(message.WParam));
      message.Result = 1;
      return;
    // Windows sends this when the capture has to be given up, for instance as a dialog opens.
    case WM_CANCELMODE:
      HideChain();
      CloseChain();
      return;
    case CM_FONTCHANGED:
      TCustomControl256::Dispatch(message);
      Measure();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}

void TStripMenu::DrawMark(TCanvas& canvas, const TAdvMenuItem& item, const RECT& cell, int top) {
  const HDC dc = canvas.Handle();
  const bool image = item.ImageIndex >= 0 && (dexImages_ != nullptr || images_ != nullptr);
  const auto drawImage = [&] {
    if (dexImages_ != nullptr) {
      const int x = cell.left + (cell.right - cell.left - dexImages_->Width()) / 2;
      const int y = top + (itemHeight_ - dexImages_->Height()) / 2;
      if (item.Enabled) {
        dexImages_->Draw(canvas, x, y, item.ImageIndex);
      } else {
        dexImages_->DrawMerge(canvas, x, y, 40, item.ImageIndex);
      }
    } else {
      images_->Draw(&canvas, cell.left + (cell.right - cell.left - images_->Width()) / 2,
                    top + (itemHeight_ - images_->Height()) / 2, item.ImageIndex);
    }
  };
  if (!item.Checked) {
    if (image) drawImage();
    return;
  }
  RECT box = cell;
  InflateRect(&box, 0, -1);
  VerticalGradient(dc, ColorToRGB(GradientColor2()), ColorToRGB(GradientColor1()),
                   ColorToRGB(GradientColor2()), box.left, box.top, box.right, box.bottom, 50);
  const TColor mark = IsDark(BackColor()) ? clWhite : clBlack;
  // Centres an 8 by 8 mark: a box from 3 to 19 puts it at (3 + 19 - 8) / 2 = 7.
  const int x = (box.left + box.right - 8) / 2, y = (box.top + box.bottom - 8) / 2;
  // A checked item's image takes the place of the tick or dot, and the framed box around it shows
  // the check.
  if (image) {
    drawImage();
  } else if (item.CheckStyle == mcsRadio) {
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (kRadioDot[row] & (0x80 >> column)) SetPixel(dc, x + column, y + row, ColorToRGB(mark));
  } else {
    DrawCheckMark(dc, x, y, mark);
  }
  HBRUSH frame = CreateSolidBrush(ColorToRGB(ShadColor()));
  FrameRect(dc, &box, frame);
  DeleteObject(frame);
}

void TStripMenu::DrawItem(TCanvas& canvas, int index) {
  const TAdvMenuItem& item = *items_->Items(index);
  const RECT rect = ItemRect(index);
  const HDC dc = canvas.Handle();
  const bool hot = index == hotIndex_;
  const int icon = IconColumnWidth();
  if (item.IsSeparator()) {
    // The light line below the dark one makes a groove, which flat menus leave out.
    Line(dc, icon + 2, rect.top + 4, ClientWidth() - 2, ShadColor());
    if (!flat_) Line(dc, icon + 2, rect.top + 5, ClientWidth() - 2, HighColor());
    return;
  }
  canvas.Font()->Assign(Font());
  if (hot) canvas.Font()->SetColor(highlightText_);
  if (item.Bold) canvas.Font()->SetStyle(TFontStyles{fsBold});
  // The handler replaces the drawing of the item but finds the canvas font ready, hot colour and
  // bold included. Separators do not get here.
  if (OnDrawItem) return OnDrawItem(this, &canvas, rect, const_cast<TAdvMenuItem*>(&item), hot);
  if (hot) {
    canvas.Brush()->SetColor(GradientColor1());
    canvas.Pen()->SetColor(ShadColor());
    canvas.Rectangle(2, rect.top, ClientWidth() - 2, rect.bottom + 1);
  } else {
    FillRectColor(dc, {1, rect.top, rect.right, rect.bottom + 1}, BackColor());
    HColorGradient(dc, ColorToRGB(HighColor()), ColorToRGB(ShadColor()), 1, rect.top, icon - 2,
                   rect.bottom + 1);
  }
  DrawMark(canvas, item, {3, rect.top, icon - 4, rect.bottom}, rect.top);
  const RECT text{icon + 4, rect.top, rect.right, rect.bottom + 1};
  const std::u16string caption = item.ShownCaption();
  SetBkMode(dc, TRANSPARENT);
  // GDI text calls use what is selected in dc, so the canvas font set above is selected by hand.
  SelectObject(dc, canvas.Font()->Handle());
  if (item.Enabled) {
    SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
    DrawSingleLineW(dc, text, caption.c_str(), int(caption.size()), DT_VCENTER);
    if (item.Shortcut != 0) {
      const std::u16string shortcut = WidenBytes(ShortCutToText(item.Shortcut));
      const RECT right{text.left, text.top, text.right - 4, text.bottom};
      DrawSingleLineW(dc, right, shortcut.c_str(), int(shortcut.size()), DT_VCENTER | DT_RIGHT);
    }
    if (item.HasSubItems()) {
      const TColor arrow = IsDark(hot ? HighColor() : BackColor()) ? clWhite : clBlack;
      DrawArrow(dc, rect.right - 6, rect.top + (rect.bottom - rect.top - 7) / 2 + 1, arrow, kArrowRight);
    }
  } else {
    // A light caption under a dark copy one pixel up and left looks engraved. Disabled items show
    // no shortcut or submenu arrow.
    SetTextColor(dc, ColorToRGB(HighColor()));
    DrawSingleLineW(dc, text, caption.c_str(), int(caption.size()), DT_VCENTER);
    RECT up = text;
    OffsetRect(&up, -1, -1);
    SetTextColor(dc, ColorToRGB(ShadColor()));
    DrawSingleLineW(dc, up, caption.c_str(), int(caption.size()), DT_VCENTER);
  }
}

// The items come last, so they cover what the OnDrawMenu handler drew beneath them.
void TStripMenu::DrawMenu(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  const RECT client{0, 0, ClientWidth(), ClientHeight()};
  FillRectColor(dc, client, BackColor());
  HColorGradient(dc, ColorToRGB(HighColor()), ColorToRGB(ShadColor()), 0, 0, IconColumnWidth() - 2,
                 client.bottom);
  if (flat_) {
    HBRUSH frame = CreateSolidBrush(ChangeColorLight(ColorToRGB(ShadColor()), -60));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
  } else {
    DrawFrame3D(dc, client, BackColor(), clBlack);
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    DrawFrame3D(dc, inner, HighColor(), ShadColor());
  }
  if (OnDrawMenu) OnDrawMenu(this, &canvas, client);
  for (int i = 0; items_ != nullptr && i < items_->Count(); ++i) DrawItem(canvas, i);
}

// Draws the menu once into a bitmap and slides it in by copying it at one offset after another,
// ending at 0. A menu 100 high going down takes 100 steps, from -99 to 0, or about 90 ms at 900
// microseconds each. The loop handles no messages meanwhile.
void TStripMenu::Animate() {
  // Called before the size is read and the picture drawn, so changes the handler makes to the
  // items show.
  if (OnDropDown) OnDropDown(this);
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(ClientWidth(), ClientHeight());
  DrawMenu(*picture.Canvas());
  const int w = ClientWidth(), h = ClientHeight();
  const HDC dc = Canvas()->Handle();
  const auto show = [&](int x, int y) {
    vxclock::SleepFor(MenuStepMicroseconds);
    BitBlt(dc, x, y, w, h, picture.Canvas()->Handle(), 0, 0, SRCCOPY);
  };
  switch (orientation_) {
    case moGoUp:
      for (int y = h - 1; y >= 0; --y) show(0, y);
      break;
    case moGoDown:
      for (int y = -(h - 1); y <= 0; ++y) show(0, y);
      break;
    case moGoLeft:
      for (int x = w - 1; x >= 0; --x) show(x, 0);
      break;
    case moGoRight:
      for (int x = -(w - 1); x <= 0; ++x) show(x, 0);
      break;
    default:
      for (int d = -(std::min(w, h) - 1); d <= 0; ++d) show(d, d);
      break;
  }
}

void TStripMenu::Paint() {
  if (firstPaint_ && MenuAnimation && orientation_ != moNone) {
    Animate();
  } else {
    DrawMenu(*Canvas());
  }
  // Cleared after the drawing, from when MouseMoved and Clicked stop ignoring the mouse.
  firstPaint_ = false;
}
