/*
 * Paints a form's title bar, lays out its buttons and turns mouse input into moves and state
 * changes of the form. CreateWnd builds the system menu and then the buttons, and LayoutButtons
 * places them again on each WM_SIZE. Dispatch feeds the press, moves and release to StartDrag,
 * Drag and EndDrag, which share dragRect_, grab_ and two flags. Buttons and menu items mostly act
 * by sending WM_SYSCOMMAND to the parent window. An absent button is a null slot in buttons_, and
 * the layout, painting and menu code all test for that.
 */
#include "ui/caption/CaptionWnd.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/widetext/FontToolW.h"
#include "graphics/device/ColorGradients.h"
#include "platform/base/TextEncodings.h"
#include "platform/text/Text.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/SystemMetrics.h"

// Works together with each bar's Smooth setting: the form moves live only when both are on,
// otherwise an outline is dragged.
bool FullWindowDrag = true;

namespace {

// Ties a slot in buttons_ to the kind number TDrawButton draws by. The two numberings differ:
// cpMaximize is slot 1 but kind 2, and cpMinimize is slot 2 but kind 1.
struct ButtonSpec {
  TCaptionButton which;
  int kind;
  const char* hint;
};

// In the order they are made.
constexpr ButtonSpec kButtons[] = {
    {cpClose, 0, "Close"}, {cpMaximize, 2, "Maximized"}, {cpMinimize, 1, "Minimized"}, {cpSysBox, 3, ""}};

// One amount for each of the five colours in PaintSpecial, in the same order, so both arrays must
// keep the same length.
constexpr LONG kInactiveLighter[] = {50, 25, 50, 50, 50};

// Where the pointer was for the mouse message at hand: the device may be
// ahead of the queue (a press and a move taken in one go), and a drag that
// read it would lose the moves that came before.
POINT CursorPoint() {
  // The position is packed in screen coordinates. The GET_X and GET_Y macros keep the sign, which
  // matters on monitors left of or above the primary one.
  const DWORD pos = GetMessagePos();
  return POINT{GET_X_LPARAM(LPARAM(pos)), GET_Y_LPARAM(LPARAM(pos))};
}

}  // namespace

TCaptionWnd::TCaptionWnd(TComponent* owner) : TCustomControl256(owner), sysMenu_(new TStripMenuObj(this)) {
  sysMenu_->OnCommand = [this](TPersistent*, int command) { SysMenuCommand(command); };
  // csCaptureMouse keeps moves and the release coming to the bar when the pointer leaves it during
  // a drag; csDoubleClicks is needed for DblClick to be called.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csDoubleClicks, csClickEvents});
  SetAlign(alTop);
  SetBounds(Left(), Top(), Width(), GetSystemMetrics(SM_CYCAPTION));
  SetTabStop(false);
  SetLockColor(true);
  StoreColors(0, TColor(0x00FFAA00), TColor(0x00F4B27E), TColor(0x00AA6000));
  Font()->SetColor(clCaptionText);
  Font()->SetStyle(TFontStyles{fsBold});
}

// Shared by the simple boolean setters: the field comes by reference, and an unchanged value
// causes no repaint.
void TCaptionWnd::Repaint(bool& field, bool value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TCaptionWnd::SetSysButtons(TCaptionButtons buttons) {
  if (sysButtons_ == buttons) return;
  sysButtons_ = buttons;
  // Before the window exists only the set is stored, and CreateWnd makes the buttons from it. The
  // menu items are built in CreateWnd alone, so they follow a new set when the window is next
  // created.
  if (HandleAllocated()) CreateButtons();
  Invalidate();
}

void TCaptionWnd::SetFlatButton(bool flat) {
  if (flatButton_ == flat) return;
  flatButton_ = flat;
  for (TDrawButton* button : {buttons_[cpClose], buttons_[cpMaximize], buttons_[cpMinimize]})
    if (button != nullptr) button->SetFlatStyle(flat);
  Invalidate();
}

// Null both without a parent and when the parent is not a form, so callers must check.
TForm* TCaptionWnd::ParentForm() const { return dynamic_cast<TForm*>(Parent()); }

// Runs again whenever the window is recreated, which is why both builders first clear what they
// made before.
void TCaptionWnd::CreateWnd() {
  TCustomControl256::CreateWnd();
  BuildSysMenu();
  CreateButtons();
}

void TCaptionWnd::BuildSysMenu() {
  if (ParentForm() == nullptr) return;
  sysMenu_->Items()->Clear();
  // The numbers are the commands that SysMenuCommand translates, and PopupSysMenu finds items by
  // them; the separator uses 0, which does nothing.
  AddSysMenuItem("Restore", 1);
  if (sysButtons_.Contains(cpMaximize)) AddSysMenuItem("Maximize", 2);
  if (sysButtons_.Contains(cpMinimize)) AddSysMenuItem("Minimize", 3);
  AddSysMenuItem("-", 0);
  AddSysMenuItem("Close", 4);
}

void TCaptionWnd::AddSysMenuItem(const std::string& caption, WORD command) {
  sysMenu_->Items()->Add(WidenBytes(caption), command);
}

void TCaptionWnd::PopupSysMenu(int x, int y) {
  TForm* form = ParentForm();
  const TWindowState state = form != nullptr ? form->WindowState() : wsNormal;
  TAdvMenuItems& items = *sysMenu_->Items();
  for (int i = 0; i < items.Count(); ++i) {
    TAdvMenuItem& item = *items.Items(i);
    // Items are matched by command, not position, because Maximize and Minimize may be absent. The
    // entry for the form's present state is disabled; without a form the state counts as normal.
    if (item.Command == 1) item.Enabled = state != wsNormal;
    if (item.Command == 2) item.Enabled = state != wsMaximized;
    if (item.Command == 3) item.Enabled = state != wsMinimized;
  }
  sysMenu_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  sysMenu_->SetFont(Font());
  sysMenu_->Font()->SetColor(IsDark(BackColor()) ? clWhite : clBlack);
  sysMenu_->HighlightText = clBlack;
  sysMenu_->Popup(std::max(x, 0), std::max(y, 0));
}

void TCaptionWnd::ShowSysMenu() {
  if (buttons_[cpSysBox] == nullptr) return;
  const POINT corner = ClientToScreen({0, Height()});
  PopupSysMenu(corner.x, corner.y);
}

void TCaptionWnd::SysMenuCommand(int command) {
  static constexpr WPARAM kCommands[] = {SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE, SC_CLOSE};
  // Commands count from 1 and the table from 0, so 1 gives SC_RESTORE and 4 gives SC_CLOSE.
  // Anything else is dropped before it can index outside the table.
  if (command < 1 || command > 4 || Parent() == nullptr || !Parent()->HandleAllocated()) return;
  SendMessageW(Parent()->Handle(), WM_SYSCOMMAND, kCommands[command - 1], 0);
}

void TCaptionWnd::CreateButtons() {
  // Slots are emptied first, so a button no longer in the set is left null and not dangling.
  for (TDrawButton*& button : buttons_) {
    delete button;
    button = nullptr;
  }
  for (const ButtonSpec& spec : kButtons) {
    if (!sysButtons_.Contains(spec.which)) continue;
    auto button = new TDrawButton(this);
    button->SetParent(this);
    button->SetKind(spec.kind);
    button->SetHint(spec.hint);
    button->SetColor(buttonColor_);
    button->SetPaletteHandle(PaletteHandle());
    // The system box keeps its own look and opens the menu; the other three share ButtonClick.
    if (spec.which != cpSysBox) {
      button->SetFlatStyle(flatButton_);
      button->OnButtonClick = [this](TDrawButton* clicked) { ButtonClick(clicked); };
    } else {
      button->OnButtonClick = [this](TDrawButton*) { ShowSysMenu(); };
    }
    buttons_[spec.which] = button;
  }
  LayoutButtons();
}

// Places buttons from the right with a step of h - 4, which is the button size plus a gap of 2.
// For a client area of 300 by 30, s is 24 and close, maximise and minimise start at 274, 248 and
// 222. A missing button leaves no hole: without close, maximise moves to 274.
void TCaptionWnd::LayoutButtons() {
  const int h = ClientHeight(), w = ClientWidth(), s = h - 6;
  int x = w - h + 4;
  if (buttons_[cpClose] != nullptr) {
    buttons_[cpClose]->SetBounds(x, 3, s, s);
    x = w - 2 * h + 8;
  }
  if (buttons_[cpMaximize] != nullptr) {
    buttons_[cpMaximize]->SetBounds(x, 3, s, s);
    x -= h - 4;
  }
  if (buttons_[cpMinimize] != nullptr) buttons_[cpMinimize]->SetBounds(x, 3, s, s);
  if (buttons_[cpSysBox] != nullptr) buttons_[cpSysBox]->SetBounds(3, 3, h - 5, h - 5);
}

void TCaptionWnd::ButtonClick(TDrawButton* button) {
  TForm* form = ParentForm();
  if (Parent() == nullptr || !Parent()->HandleAllocated()) return;
  if (button == buttons_[cpClose]) {
    SendMessageW(Parent()->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (button == buttons_[cpMaximize] && form != nullptr) {
    // The same button both maximises and restores, so the choice depends on the form's present
    // state.
    form->SetWindowState(form->WindowState() == wsMaximized ? wsNormal : wsMaximized);
  } else if (button == buttons_[cpMinimize]) {
    SendMessageW(Parent()->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  }
}

void TCaptionWnd::DblClick() {
  // A handler replaces the default toggle between maximised and normal.
  if (OnDblClick) return OnDblClick(this);
  if (TForm* form = ParentForm())
    form->SetWindowState(form->WindowState() == wsMaximized ? wsNormal : wsMaximized);
}

// The wide caption wins, then the form's caption, then the bar's own. In the plain style a bar
// that is not on a form has no text unless the wide caption is set.
std::u16string TCaptionWnd::TextToShow() const {
  if (!captionW_.empty()) return captionW_;
  if (TForm* form = ParentForm(); form != nullptr && !form->Caption().empty())
    return WidenBytes(form->Caption());
  if (!specialStyle_ && ParentForm() == nullptr) return u"";
  return WidenBytes(Caption());
}

bool TCaptionWnd::IsActive() const {
  // GetActiveWindow reports only on the calling thread, so the bar also turns inactive when
  // another program comes to the front.
  return Parent() != nullptr && Parent()->HandleAllocated() && GetActiveWindow() == Parent()->Handle();
}

// The system box is left out because it sits on the left and takes no room from the right end.
int TCaptionWnd::CaptionButtonCount() const {
  int count = 0;
  for (TCaptionButton which : {cpClose, cpMaximize, cpMinimize}) count += buttons_[which] != nullptr ? 1 : 0;
  return count;
}

void TCaptionWnd::PaintSpecial(HDC dc) {
  const bool active = IsActive();
  COLORREF colors[] = {ColorToRGB(BackColor()), ColorToRGB(HighColor()), ColorToRGB(ShadColor()),
                       ColorToRGB(BackColor()), ColorToRGB(ShadColor())};
  if (!active)
    for (int i = 0; i < 5; ++i) colors[i] = ChangeColorLight(colors[i], kInactiveLighter[i]);
  RECT rect{0, 0, ClientWidth(), ClientHeight()};
  // The last stop follows the height: at 30 the stops are 1, 3 and 26.
  const LONG positions[] = {1, 3, rect.bottom - 4};
  VerticalMultiGradientPos(dc, colors, positions, 5, rect.left, rect.top, rect.right, rect.bottom);
  HBRUSH frame = CreateSolidBrush(ColorToRGB(ShadColor()));
  FrameRect(dc, &rect, frame);
  DeleteObject(frame);
  // From here on rect is the area inside the one-pixel frame.
  InflateRect(&rect, -1, -1);
  const std::u16string text = TextToShow();
  const bool sysBox = buttons_[cpSysBox] != nullptr;
  // Room for the buttons at the right: three of them at a height of 30 take 3 * 24 + 4 = 76.
  const int reserved = CaptionButtonCount() * (Height() - 6) + 4;
  if (active) {
    SIZE size{};
    // Measured with the font Paint selected into the DC, so the stripes start just after the text.
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    const int x0 = size.cx + rect.left + (sysBox ? 25 : 8), x1 = rect.right - reserved - 4;
    // Centres four one-pixel lines set two apart. At a height of 30, y0 is 1 + (28 - 6) / 2 = 12
    // and the lines lie at 12, 14, 16 and 18.
    const int y0 = rect.top + (rect.bottom - rect.top - 6) / 2;
    for (int i = 0; i < 4; ++i)
      FillRectColor(dc, {x0, y0 + 2 * i, x1, y0 + 2 * i + 1}, i % 2 == 0 ? BackColor() : ShadColor());
  }
  RECT textRect{sysBox ? 22 : 4, 2, ClientWidth() - 2 - reserved - 2, ClientHeight() - 2};
  SetBkMode(dc, TRANSPARENT);
  // An inactive bar has no stripes and no text shadow, only text in the high colour.
  if (!active) {
    SetTextColor(dc, ColorToRGB(HighColor()));
    DrawSingleLineW(dc, textRect, text.c_str(), int(text.size()), DT_VCENTER);
    return;
  }
  // The shadow lies one pixel down and to the right and is drawn first, so the text covers it.
  RECT shadow = textRect;
  OffsetRect(&shadow, 1, 1);
  SetTextColor(dc, ColorToRGB(ShadColor()));
  DrawSingleLineW(dc, shadow, text.c_str(), int(text.size()), DT_VCENTER);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  DrawSingleLineW(dc, textRect, text.c_str(), int(text.size()), DT_VCENTER);
}

void TCaptionWnd::PaintPlain(HDC dc) {
  RECT rect{0, 0, ClientWidth(), ClientHeight()};
  if (gradient_) {
    HorizontalGradient(dc, ColorToRGB(ShadColor()), ColorToRGB(BackColor()), ColorToRGB(BackColor()),
                       rect.left, rect.top, rect.right, rect.bottom, 30);
  } else {
    FillRectColor(dc, rect, BackColor());
  }
  if (hasBorder_) DrawFrame3D(dc, rect, ShadColor(), HighColor());
  if (ParentForm() == nullptr) return;
  const int left = buttons_[cpSysBox] != nullptr ? buttons_[cpSysBox]->ClientHeight() + 4 : 4;
  // Each button is given a full bar height here: at 300 by 30 with three buttons the text ends at
  // 210.
  RECT textRect{left, 0, ClientWidth() - ClientHeight() * CaptionButtonCount(), ClientHeight()};
  const std::u16string text = TextToShow();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(IsActive() ? Font()->Color() : HighColor()));
  DrawSingleLineW(dc, textRect, text.c_str(), int(text.size()), DT_VCENTER);
}

void TCaptionWnd::Paint() {
  // Done before OnPaint so that a handler also starts with the bar's font.
  Canvas()->Font()->Assign(Font());
  if (OnPaint) return OnPaint(this);
  const HDC dc = Canvas()->Handle();
  // The painting below uses plain GDI calls, which measure and draw with whatever font the DC
  // holds.
  SelectObject(dc, Canvas()->Font()->Handle());
  if (specialStyle_) {
    PaintSpecial(dc);
  } else {
    PaintPlain(dc);
  }
}

// Keeps the size in dragRect_ and the pointer's offset within the form. A form at 100, 100 pressed
// at 160, 110 has a grab of 60, 10, so a pointer at 190, 130 puts it at 130, 120.
RECT TCaptionWnd::DraggedRect() const {
  const POINT pointer = CursorPoint();
  const LONG width = dragRect_.right - dragRect_.left, height = dragRect_.bottom - dragRect_.top;
  return {pointer.x - grab_.x, pointer.y - grab_.y, pointer.x - grab_.x + width,
          pointer.y - grab_.y + height};
}

void TCaptionWnd::StartDrag() {
  TForm* form = ParentForm();
  if (form == nullptr || !moveable_) return;
  GetWindowRect(form->Handle(), &dragRect_);
  const POINT pointer = CursorPoint();
  grab_ = {pointer.x - dragRect_.left, pointer.y - dragRect_.top};
  dragging_ = true;
  // Tells Drag that no outline is on the screen yet, and EndDrag that a plain click must not move
  // the form.
  moved_ = false;
}

void TCaptionWnd::Drag() {
  TForm* form = ParentForm();
  if (!dragging_ || form == nullptr || form->WindowState() == wsMaximized) return;
  const bool outline = !smooth_ || !FullWindowDrag;
  // Drawing an XOR outline a second time in the same place erases it, so the old one must go
  // before dragRect_ changes.
  if (outline && moved_) DrawXorOutline(dragRect_);
  const RECT rect = DraggedRect();
  if (outline) {
    DrawXorOutline(rect);
  } else {
    SetWindowPos(form->Handle(), 0, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  dragRect_ = rect;
  moved_ = true;
}

void TCaptionWnd::EndDrag() {
  TForm* form = ParentForm();
  // Only an outline drag has work left: erase the last outline, then move the form to it. A live
  // drag has already put the form in place.
  if (dragging_ && moved_ && (!smooth_ || !FullWindowDrag) && form != nullptr) {
    DrawXorOutline(dragRect_);
    SetWindowPos(form->Handle(), 0, dragRect_.left, dragRect_.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  dragging_ = false;
  moved_ = false;
}

void TCaptionWnd::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Nonzero tells Windows the background is done; the built-in painting covers the whole
      // client area, so erasing would only flicker.
      message.Result = 1;
      return;
    case WM_SIZE:
      TCustomControl256::Dispatch(message);
      // After the base class, so the new size is known. The message may come before the buttons
      // exist, which the null checks allow for.
      LayoutButtons();
      return;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK and goes to the default case,
    // so it starts no drag.
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      StartDrag();
      return;
    case WM_RBUTTONDOWN: {
      TCustomControl256::Dispatch(message);
      POINT cursor{};
      GetCursorPos(&cursor);
      if (buttons_[cpSysBox] != nullptr) PopupSysMenu(cursor.x, cursor.y);
      return;
    }
    case WM_MOUSEMOVE:
      TCustomControl256::Dispatch(message);
      Drag();
      return;
    case WM_LBUTTONUP:
      TCustomControl256::Dispatch(message);
      EndDrag();
      return;
    default:
      TCustomControl256::Dispatch(message);
  }
}
