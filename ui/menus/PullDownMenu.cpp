/*
 * Draws and runs a menu bar. The bar builds one item control per caption, and an item opens its
 * strip menu on a click, on hovering while the bar is open, or when the bar asks for it by key.
 * These routes meet in OpenMenu, which closes the neighbours' menus, hands the bar's colours, font
 * and link to the menu and marks the item pressed. NoteOpened records the open state in the bar's
 * menuOpen_ and active_; the strip menu clears menuOpen_ through TMenuBarLink. OpenMenu pumps
 * messages, so other handlers can run in the middle of it.
 */
#include "ui/menus/PullDownMenu.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "platform/base/TextEncodings.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/Frame3D.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "ui/menus/StripMenuObj.h"

namespace {

// Bit 29 of a key message's data: Alt was down.
constexpr LPARAM kAltBit = LPARAM(1) << 29;
constexpr int kItemsStart = 5;
constexpr int kItemMargin = 2;
constexpr int kTextInset = 8;
constexpr int kImageMargin = 4;

std::u16string WithoutAmpersands(std::u16string text) {
  std::erase(text, u'&');
  return text;
}

}  // namespace

// Keeps ASCII letters and drops the rest, so "&Open 2..." gives "pdiOpen" and a caption without
// such letters gives just "pdi".
std::string PullDownItemName(const std::u16string& caption) {
  std::string name = "pdi";
  for (const char16_t c : caption) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) name += char(c);
  }
  return name;
}

// Items.

TPullDownItem::TPullDownItem(TComponent* owner) : TGraphicControl256(owner) {}

void TPullDownItem::SetMenu(TStripMenuObj* menu) {
  menu_ = menu;
  if (menu != nullptr) menu->FreeNotification(this);
}

void TPullDownItem::SetCaptionW(const std::u16string& caption) {
  captionW_ = caption;
  Invalidate();
}

void TPullDownItem::SetAlignment(TPullDownItemAlign alignment) {
  alignment_ = alignment;
  Invalidate();
}

TPullDownMenu* TPullDownItem::Bar() const { return dynamic_cast<TPullDownMenu*>(Parent()); }

void TPullDownItem::SetLayout(TPicButtonLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TPullDownItem::SetImage(TImage* image) {
  image_ = image;
  if (image != nullptr) image->FreeNotification(this);
  Invalidate();
}

void TPullDownItem::Dispatch(TMessage& message) {
  // The wide caption follows the narrow one: a change of Caption overwrites what SetCaptionW
  // stored.
  if (message.Msg == CM_TEXTCHANGED) SetCaptionW(WidenBytes(Caption()));
  TGraphicControl256::Dispatch(message);
}

// SetMenu and SetImage register for these notices, so a menu or image freed before the item leaves
// a null pointer here, not a dangling one.
void TPullDownItem::Notification(TComponent* component, TOperation operation) {
  TGraphicControl256::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == menu_) menu_ = nullptr;
  if (component == image_) image_ = nullptr;
}

void TPullDownItem::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl256::MouseMove(shift, x, y);
  const RECT client = ClientRect();
  const bool hovering = PtInRect(&client, POINT{x, y}) != 0;
  if (hovering != hovering_) {
    hovering_ = hovering;
    Invalidate();
  }
  // While hovered, the item holds the mouse, so the move that leaves it still arrives here and
  // ends the hover.
  SetMouseCapture(hovering_);
  TPullDownMenu* bar = Bar();
  // With a menu of the bar open, hovering is enough to switch. The pressed_ test keeps further
  // moves over the same item from opening it again.
  if (hovering_ && bar != nullptr && bar->MenuOpen() && !pressed_) OpenMenu();
}

void TPullDownItem::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl256::MouseDown(button, shift, x, y);
  if (button == mbLeft && menu_ != nullptr) OpenMenu();
}

void TPullDownItem::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl256::MouseUp(button, shift, x, y);
  SetMouseCapture(false);
}

void TPullDownItem::OpenMenu() {
  if (menu_ == nullptr) return;
  Application->ProcessMessages();
  TWinControl* parent = Parent();
  for (int i = 0; parent != nullptr && i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TPullDownItem*>(parent->Controls(i));
    if (other != nullptr && other != this && other->menu_ != nullptr) other->menu_->Close();
  }
  // A closed menu window goes on a posted message and clears the bar's
  // pressed items as it goes: let that happen before this item is pressed.
  Application->ProcessMessages();
  if (menu_->IsOpen()) {
    // An open menu is not popped up twice; its window just gets the mouse back.
    if (menu_->Window() != nullptr && menu_->Window()->HandleAllocated())
      SetCapture(menu_->Window()->Handle());
    return;
  }
  TPullDownMenu* bar = Bar();
  const bool toTheRight = bar != nullptr && bar->MenuAlign == pmaLeft;
  // A 60 by 20 item opens its menu at its own (60, 0) on a pmaLeft bar and at (0, 20) otherwise.
  const POINT at = ClientToScreen(toTheRight ? POINT{Width(), 0} : POINT{0, Height()});
  if (bar != nullptr) {
    if (!menu_->LockColor)
      menu_->SetColors(bar->PaletteHandle(), bar->BackColor(), bar->HighColor(), bar->ShadColor());
    // A menu with locked colours takes the bar's font but keeps its own font colour, which is read
    // before SetFont and put back after it.
    const TColor ownColor = menu_->Font()->Color();
    menu_->SetFont(bar->Font());
    if (menu_->LockColor) menu_->Font()->SetColor(ownColor);
    menu_->Opener = bar;
    bar->NoteOpened(this);
  }
  SetPullDownItemDown(*this, true);
  // The hover capture is given up before the menu opens, since the strip menu's window captures
  // the mouse itself.
  SetMouseCapture(false);
  menu_->Popup(at.x, at.y);
  Invalidate();
}

void TPullDownItem::Paint() {
  TCanvas& canvas = *Canvas();
  TPullDownMenu* bar = Bar();
  TColor high = clBtnHighlight, shad = clBtnFace, gradient1 = clBtnShadow, gradient2 = clBtnShadow;
  if (bar != nullptr) {
    high = bar->HighColor();
    shad = bar->ShadColor();
    gradient1 = bar->GradientColor1();
    gradient2 = bar->GradientColor2();
    canvas.Font()->Assign(bar->Font());
  }
  RECT rect = ClientRect();
  if (bar != nullptr && bar->OnDrawItem) {
    // The handler replaces all drawing of the item; the bar's font is already on the canvas by
    // then.
    bar->OnDrawItem(this, rect, pressed_, hovering_, captionW_);
    return;
  }
  if (image_ != nullptr) {
    PaintWithImage(canvas, rect, high, shad);
    return;
  }
  const HDC dc = canvas.Handle();
  if (pressed_ || hovering_) {
    VColorGradient(dc, ColorToRGB(pressed_ ? high : gradient1), ColorToRGB(pressed_ ? shad : gradient2),
                   rect.left, rect.top, rect.right, rect.bottom);
    canvas.Brush()->SetColor(bar != nullptr ? bar->ShadColor() : clBtnShadow);
    canvas.FrameRect(rect);
  }
  InflateRect(&rect, -kTextInset, 0);
  if (pressed_) OffsetRect(&rect, 1, 1);
  const UINT align = alignment_ == pdaCenter ? DT_CENTER : alignment_ == pdaRight ? DT_RIGHT : DT_LEFT;
  PaintText(canvas, rect, DT_SINGLELINE | DT_VCENTER | align);
}

// Splits the item between picture and caption by layout_. In a 100 by 24 item with a 16 by 16
// picture, blLeft puts the picture at (4, 4) and starts the text area at 20; blRight puts it at
// (80, 4) and ends the text area at 80. A missing or empty picture counts as 0 by 0.
void TPullDownItem::PaintWithImage(TCanvas& canvas, const RECT& rect, TColor high, TColor shad) {
  TPullDownMenu* bar = Bar();
  canvas.Brush()->SetColor(bar != nullptr ? bar->BackColor() : Color());
  canvas.FillRect(rect);
  const bool sunk = pressed_ && hovering_;
  RECT frame = rect;
  if (sunk)
    Frame3D(&canvas, frame, shad, high, 1);
  else if (hovering_)
    Frame3D(&canvas, frame, high, shad, 1);

  TGraphic* picture = image_->Picture()->Graphic();
  const bool drawn = picture != nullptr && !picture->Empty();
  const int width = drawn ? picture->Width() : 0, height = drawn ? picture->Height() : 0;
  const int right = rect.right, bottom = rect.bottom;
  POINT at{(right - width) / 2, kImageMargin};
  RECT text = rect;
  switch (layout_) {
    case blLeft:
    case blWrapLeft:
      at = {kImageMargin, (bottom - height) / 2};
      text.left = at.x + width;
      break;
    case blRight:
    case blWrapRight:
      at = {right - kImageMargin - width, (bottom - height) / 2};
      text.right = at.x;
      break;
    case blBottom:
      at.y = bottom - kImageMargin - height;
      text.bottom = at.y;
      break;
    default:
      text.top = at.y + height;
      break;
  }
  const int shift = sunk ? 1 : 0;
  if (drawn) canvas.Draw(at.x + shift, at.y + shift, picture);
  // The text keeps 2 pixels off each side and 3 off the top and bottom.
  InflateRect(&text, -2, -3);
  OffsetRect(&text, shift, shift);
  const bool wraps = layout_ == blWrapLeft || layout_ == blWrapRight;
  if (layout_ == blLeft || layout_ == blRight) {
    PaintText(canvas, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    return;
  }
  const UINT format = DT_WORDBREAK | DT_CENTER;
  if (wraps) {
    RECT measured = text;
    DrawTextW(canvas.Handle(), captionW_.c_str(), -1, &measured, format | DT_CALCRECT);
    // DT_VCENTER works on single lines only, so wrapped text is centred by hand: 40 pixels of room
    // and 26 of text move it down 7. Text taller than the room is not moved.
    OffsetRect(&text, 0, std::max(0, int((text.bottom - text.top) - (measured.bottom - measured.top)) / 2));
  }
  PaintText(canvas, text, format);
}

void TPullDownItem::PaintText(TCanvas& canvas, RECT rect, UINT format) {
  const HDC dc = canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  if (!Enabled()) {
    TPullDownMenu* bar = Bar();
    // Disabled text is drawn twice, a light copy one pixel down and right under a dark one, which
    // looks engraved.
    RECT lower = rect;
    OffsetRect(&lower, 1, 1);
    SetTextColor(dc, ColorToRGB(bar != nullptr ? bar->HighColor() : clBtnHighlight));
    DrawTextW(dc, captionW_.c_str(), -1, &lower, format);
    SetTextColor(dc, ColorToRGB(bar != nullptr ? bar->ShadColor() : clBtnShadow));
  } else {
    SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
  }
  DrawTextW(dc, captionW_.c_str(), -1, &rect, format);
}

// The bar.

TPullDownMenu::TPullDownMenu(TComponent* owner) : TCustomControl256(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetAlign(alTop);
  SetHeight(24);
  gradient_ = 3;
}

// Menus this bar opened are told to forget it before they close, because a strip menu window
// reaches back to the bar's items as it goes. Menus with another Opener are left alone.
TPullDownMenu::~TPullDownMenu() {
  for (TPullDownItem* item : itemControls_) {
    if (item->Menu() == nullptr || item->Menu()->Opener != this) continue;
    item->Menu()->ForgetOpener();
    item->Menu()->Close();
  }
}

void TPullDownMenu::SetItems(const std::vector<std::u16string>& items) {
  items_ = items;
  Rebuild();
  Invalidate();
}

void TPullDownMenu::SetFlat(bool flat) {
  flat_ = flat;
  Invalidate();
}

void TPullDownMenu::SetGradient(int gradient) {
  gradient_ = BYTE(std::clamp(gradient, 0, 8));
  Invalidate();
}

// An unaligned bar goes by its shape, a square one being a column; bars aligned other than to the
// top or bottom are columns too.
bool TPullDownMenu::Horizontal() const {
  if (Align() == alTop || Align() == alBottom) return true;
  return Align() == alNone && Width() > Height();
}

void TPullDownMenu::FreeItems() {
  active_ = nullptr;
  // Counts down because deleting a control takes it out of the parent's list and shifts those
  // after it.
  for (int i = ControlCount() - 1; i >= 0; --i) {
    if (auto* item = dynamic_cast<TPullDownItem*>(Controls(i))) delete item;
  }
  itemControls_.clear();
}

// Throws the old items away and lays out new ones. These start without a menu or image, so SetMenu
// has to be called again, and pointers got from Item() before are dead. In a row, a caption 22
// pixels wide with ExtraSpace 4 gets 22 + 4 + 16 = 42, and the next item starts at 5 + 42 = 47.
void TPullDownMenu::Rebuild() {
  const bool horizontal = Horizontal();
  FreeItems();
  const TMemoryDC measuring;
  const HDC dc = measuring.get();
  const TSelection font(dc, Font()->Handle());
  int position = kItemsStart;
  for (const std::u16string& caption : items_) {
    auto* item = new TPullDownItem(Owner());
    item->SetName(PullDownItemName(caption));
    item->SetBackColor(BackColor());
    item->SetCaptionW(caption);
    // Accelerator marks are not drawn, so they must not widen the item.
    const std::u16string shown = WithoutAmpersands(caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &text);
    const int width = Equal ? ExtraSpace : text.cx + ExtraSpace + 16;
    if (horizontal) {
      item->SetBounds(position, 2, width, ClientHeight() - 4);
      position += width;
    } else {
      item->SetBounds(2, position, ClientWidth() - 4, text.cy + 4);
      position += text.cy + 4 + kItemMargin;
    }
    item->SetParent(this);
    itemControls_.push_back(item);
  }
}

void TPullDownMenu::NoteOpened(TPullDownItem* item) {
  menuOpen_ = true;
  active_ = item;
}

void TPullDownMenu::MoveActive(int step) {
  const int count = ItemCount();
  if (count == 0) return;
  const auto found = std::find(itemControls_.begin(), itemControls_.end(), active_);
  // With no active item, the start is chosen so that the first step lands on item 0 going right
  // and on the last item going left.
  int index = found == itemControls_.end() ? (step > 0 ? -1 : 0) : int(found - itemControls_.begin());
  // One round at most, so a bar with all its items disabled opens nothing. From item 0 of 4, step
  // -1 gives (0 - 1 + 4) % 4 = 3.
  for (int tried = 0; tried < count; ++tried) {
    index = (index + step + count) % count;
    TPullDownItem* item = itemControls_[std::size_t(index)];
    if (!item->Enabled()) continue;
    active_ = item;
    const POINT corner = item->ClientToScreen({4, 4});
    SetCursorPos(corner.x, corner.y);
    // Cleared so that the mouse move caused by SetCursorPos, handled when OpenMenu pumps messages,
    // does not open a menu by hovering. NoteOpened sets it again.
    menuOpen_ = false;
    item->OpenMenu();
    return;
  }
}

void TPullDownMenu::MenuKey(WORD key) {
  if (key == VK_LEFT) MoveActive(-1);
  if (key == VK_RIGHT) MoveActive(1);
}

// The first enabled match wins, so of two items with the same accelerator the later one is not
// reached by key.
bool TPullDownMenu::OpenAccelerator(WORD key) {
  for (TPullDownItem* item : itemControls_) {
    if (!item->Enabled() || !IsAccel(key, item->CaptionW())) continue;
    item->OpenMenu();
    return true;
  }
  return false;
}

void TPullDownMenu::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGCHAR && (message.LParam & kAltBit) != 0 && Visible() && Enabled()) {
    if (OpenAccelerator(WORD(message.WParam))) {
      message.Result = 1;
      return;
    }
  }
  if (message.Msg == CN_KEYDOWN && menuOpen_ && (message.WParam == VK_LEFT || message.WParam == VK_RIGHT)) {
    MenuKey(WORD(message.WParam));
    message.Result = 1;
    return;
  }
  TCustomControl256::Dispatch(message);
}

// OnPaint replaces the whole drawing, the bottom line included.
void TPullDownMenu::Paint() {
  TCanvas& canvas = *Canvas();
  if (OnPaint) {
    OnPaint(this);
    return;
  }
  const RECT rect = ClientRect();
  canvas.Brush()->SetColor(BackColor());
  PaintGradient(canvas.Handle(), canvas.Brush()->Handle(), BackColor(), HighColor(), ShadColor(), rect,
                gradient_);
  if (flat_) return;
  canvas.Pen()->SetColor(ShadColor());
  canvas.MoveTo(rect.left, rect.bottom - 1);
  canvas.LineTo(rect.right, rect.bottom - 1);
}
