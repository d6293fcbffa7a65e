/*
 * Runs a popup menu from opening to freeing. Popup builds a root window from the stored items,
 * look and handlers, places it on the screen and wires its callbacks back to this object. Closing
 * hides the root at once but only queues it in pending_; a message posted to a private window then
 * deletes what is queued, so a window can close itself from inside its own handler. window_ and
 * isOpen_ describe the current root, and a root that is no longer current is freed without
 * touching them.
 */
#include "ui/menus/StripMenuObj.h"

#include <algorithm>

#include "platform/vcl/components/UtilWindow.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

namespace {

// Closed windows are freed once the message that closed them is done.
constexpr UINT kFreePending = WM_USER + 1;

}  // namespace

TStripMenuObj::TStripMenuObj(TComponent* owner)
    : TComponent(owner), font_(new TFont), items_(new TAdvMenuItems) {
  // The private window exists only to receive kFreePending; other messages get the system's
  // default handling.
  messages_ = AllocateHWnd([this](TMessage& message) {
    if (message.Msg == kFreePending) return FreePending();
    message.Result = DefWindowProcW(messages_, message.Msg, message.WParam, message.LParam);
  });
}

TStripMenuObj::~TStripMenuObj() {
  delete window_;
  DeallocateHWnd(messages_);
}

void TStripMenuObj::SetFont(const TFont* font) {
  font_->Assign(font);
  font_->SetStyle(TFontStyles{});
}

void TStripMenuObj::SetItemHeight(int height) {
  if (ownerDraw_) itemHeight_ = height;
}

void TStripMenuObj::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  palette_ = palette;
  BackColor = back;
  HighColor = high;
  ShadColor = shad;
}

void TStripMenuObj::SetItemEnabled(int index, bool enabled) {
  if (index >= 0 && index < items_->Count()) items_->Items(index)->Enabled = enabled;
}

bool TStripMenuObj::ExecuteShortCut(TShortCut shortCut) {
  for (int i = 0; i < items_->Count(); ++i) {
    const TAdvMenuItem& item = *items_->Items(i);
    if (!item.Enabled || item.Shortcut != shortCut) continue;
    // A match counts as handled even without an OnCommand handler. A disabled item is passed over,
    // so a later enabled one with the same shortcut can still run.
    if (OnCommand) OnCommand(this, item.Command);
    return true;
  }
  return false;
}

void TStripMenuObj::Popup(int x, int y) {
  if (isOpen_) return;
  // Runs before SetItems sizes the window, so a handler can still change the items for this popup.
  if (OnInitMenu) OnInitMenu(this);
  auto menu = new TStripMenu(this);
  menu->SetParentWindow(GetDesktopWindow());
  menu->Font()->Assign(font_.get());
  menu->SetItems(items_.get());
  menu->SetFixedHeight(ownerDraw_);
  menu->SetItemHeight(itemHeight_);
  menu->SetOrientation(Orientation);
  menu->SetFlat(Flat);
  menu->SetImages(Images);
  menu->SetDexImages(DexImages);
  menu->SetBarLink(Opener);
  // Read only after the items, font, item height and images are set. With maRight, x = 500 and a
  // width of 120, the left edge becomes 380.
  const int width = menu->Width(), height = menu->Height();
  if (MenuAlign == maRight) x -= width;
  if (MenuAlign == maBottom) y -= height;
  x = std::max(x, 0);
  // On a screen 800 wide, a menu 100 wide asked for at 750 moves to 700.
  if (x + width > Screen->Width()) x = Screen->Width() - width;
  if (Orientation == moGoUp) y -= height;
  y = std::max(y, 0);
  if (y + height > Screen->Height()) y = Screen->Height() - height;
  menu->SetBounds(x, y, width, height);
  menu->SetHighlightText(HighlightText);
  menu->CommandCallback = [this](TStripMenu*, int command) {
    // Cleared before the handler runs, so OnCommand may call Popup again. window_ then names the
    // new root.
    isOpen_ = false;
    if (OnCommand) OnCommand(this, command);
  };
  menu->CloseChainCallback = [this](TStripMenu* root) { CloseChain(root); };
  menu->FreeLaterCallback = [this](TStripMenu* window) { FreeLater(window); };
  menu->OnDrawMenu = OnDrawMenu;
  menu->OnDrawItem = OnDrawItem;
  menu->OnDropDown = OnDropDown;
  menu->OnClose = OnClose;
  menu->OnMouseOver = OnMouseOver;
  menu->SetColors(palette_, BackColor, HighColor, ShadColor);
  menu->SetGradientColor1(GradientColor1);
  menu->SetGradientColor2(GradientColor2);
  window_ = menu;
  isOpen_ = true;
  menu->SetVisible(true);
  SetWindowPos(menu->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TStripMenuObj::Close() {
  if (window_ != nullptr) CloseChain(window_);
}

void TStripMenuObj::ForgetOpener() {
  Opener = nullptr;
  if (window_ != nullptr) window_->SetBarLink(nullptr);
  for (TStripMenu* window : pending_) window->SetBarLink(nullptr);
}

void TStripMenuObj::CloseChain(TStripMenu* root) {
  root->SetVisible(false);
  // The old root of a menu reopened from OnCommand ends here, leaving the new menu's window_ and
  // isOpen_ alone.
  if (root != window_) return FreeLater(root);
  window_ = nullptr;
  isOpen_ = false;
  FreeLater(root);
}

void TStripMenuObj::FreeLater(TStripMenu* window) {
  // A window queued twice would be deleted twice. A surplus message is harmless, as it finds the
  // list empty.
  if (std::find(pending_.begin(), pending_.end(), window) == pending_.end()) pending_.push_back(window);
  PostMessageW(messages_, kFreePending, 0, 0);
}

void TStripMenuObj::FreePending() {
  // A window's sub-menus go with it: free from the root down, forgetting
  // the ones a freed window took with it.
  while (!pending_.empty()) {
    TStripMenu* window = pending_.front();
    pending_.erase(pending_.begin());
    std::vector<TStripMenu*> chain;
    // With A opening B and B opening C, a queue of A and B loses B here, and deleting A takes B
    // and C along.
    for (TStripMenu* sub = window->SubMenu(); sub != nullptr; sub = sub->SubMenu()) chain.push_back(sub);
    std::erase_if(pending_, [&chain](TStripMenu* other) {
      return std::find(chain.begin(), chain.end(), other) != chain.end();
    });
    delete window;
  }
}
