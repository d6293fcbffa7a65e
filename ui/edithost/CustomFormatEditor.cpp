/*
 * Hosts a native formatted text editor window as a control and translates between its messages and
 * the control's properties and events. Setters store a value and pass it on through Command, which
 * does nothing while there is no window; CreateWnd then sends the stored values to each new
 * window. In the other direction, Dispatch offers every message to EditorNotification first, which
 * answers the editor's own notifications, mostly by raising an event, and leaves the rest to the
 * base class. The editor's objects must be released while the control can still answer those
 * notifications.
 */
#include "ui/edithost/CustomFormatEditor.h"

#include <algorithm>
#include <cstring>

#include "controls/style/StylePainter.h"
#include "platform/base/ByteOrder.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/printers/Printers.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/window/WindowStyles.h"
#include "ui/edithost/EditorLibrary.h"

namespace vxhosts {

using namespace vxedit;

namespace {

constexpr int kDefaultSize = 200;
constexpr int kDefFontSize = 11;
// Present in every mask, even for an empty option set; no entry of the table below stands for it.
constexpr DWORD kOptionBitsAlwaysSet = FEO_SMARTQUOTES;

// The option bits in the order of TEditorOption.
constexpr DWORD kOptionBits[] = {
    FEO_CONTROL, FEO_NOMODIFY,   FEO_NOSCROLLBAR, FEO_WITHHOTSPOT, FEO_EXPERT,          FEO_CANLOADSAVE,
    FEO_RESPOND, FEO_AUTOBUFFER, FEO_TRANSPARENT, FEO_OBJECTCLICK, FEO_SINGLECLICKWORD, FEO_SIMPLE,
};
constexpr LPARAM kDocTypes[] = {DOC_NORMAL, DOC_USETEMPLATE, DOC_TEMPLATE};
constexpr LPARAM kBitmapModes[] = {BITMAPMODE_EXACT, BITMAPMODE_BACKGROUND, BITMAPMODE_HALFTONE};

const BYTE* RecordAt(LPARAM lParam) { return reinterpret_cast<const BYTE*>(lParam); }

}  // namespace

// The enum value is the index into kOptionBits, so a new option needs its bit at the same position
// in the table.
DWORD EditorOptionBits(TEditorOptions options) {
  DWORD bits = kOptionBitsAlwaysSet;
  for (int option = eoControl; option <= eoSimple; ++option)
    if (options.Contains(TEditorOption(option))) bits |= kOptionBits[option];
  return bits;
}

TCharFormatRecord CharFormatOfFont(const TFont& font) {
  using namespace charformat;
  // Starting from zeros matters: at most kFaceSize - 1 bytes of the name are copied, so a long
  // face name is cut and still ends in a zero.
  TCharFormatRecord record{};
  const std::string& face = font.Name();
  std::memcpy(record.data(), face.data(), std::min(face.size(), kFaceSize - 1));
  le::Put16(&record[kSizeAt], WORD(font.Size()));
  const TFontStyles style = font.Style();
  // Bold is 1 and italic 2, so a bold italic font gives 3. Underline has a field of its own
  // further down.
  record[kStyleAt] = BYTE((style.Contains(fsBold) ? 1 : 0) | (style.Contains(fsItalic) ? 2 : 0));
  // System colours such as clWindowText are resolved to real ones here, as the editor gets a plain
  // RGB value.
  le::Put32(&record[kColorAt], ColorToRGB(font.Color()));
  le::Put32(&record[kShadowColorAt], kDefaultShadowColor);
  le::Put16(&record[kScaleAt], kNormalScale);
  le::Put16(&record[kUnderlineAt], style.Contains(fsUnderline) ? 1 : 0);
  return record;
}

int TEditorCharacters::AddFont(const TCharFormatRecord& format) {
  return int(SendMessageW(editor_.Handle(), FEM_ADDFONT, WPARAM(editor_.Handle()), LPARAM(format.data())));
}

TCustomFormatEditor::TCustomFormatEditor(TComponent* owner)
    : TWinControl256(owner),
      characters_(std::make_unique<TEditorCharacters>(*this)),
      paragraphs_(std::make_unique<TParagraphs>(*this)),
      defFont_(std::make_unique<TFont>()) {
  defFont_->SetName("Times New Roman");
  defFont_->SetSize(kDefFontSize);
  SetColor(clWhite);
  SetTabStop(true);
  SetBounds(Left(), Top(), kDefaultSize, kDefaultSize);
  EditInstance();
}

// Needed besides DestroyWnd: once this destructor has finished, the base destructor can no longer
// reach this class's overrides, so the objects would find nobody to answer them.
TCustomFormatEditor::~TCustomFormatEditor() { ReleaseHostObjects(); }

// The editor frees its host objects through this control's notifications:
// they go before the window does, while the control still answers them.
void TCustomFormatEditor::ReleaseHostObjects() {
  if (HandleAllocated()) Command(FEM_CLEAR);
}

void TCustomFormatEditor::DestroyWnd() {
  ReleaseHostObjects();
  TWinControl256::DestroyWnd();
}

LPCWSTR TCustomFormatEditor::EditorClass() const { return kFormattedEditorClass; }

void TCustomFormatEditor::CreateParams(TCreateParams& params) {
  TWinControl256::CreateParams(params);
  CreateSubClass(params, EditorClass());
  params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  // Only one of the two borders is asked for: the sunken client edge with Ctl3D, otherwise the
  // thin line.
  if (borderStyle_ != bsSingle) return;
  if (ctl3D_)
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

// Every creation gives the editor all the settings again, in this order.
void TCustomFormatEditor::CreateWnd() {
  // The window has to exist first, since Command drops everything sent before that.
  TWinControl256::CreateWnd();
  Command(FEM_SETCOLORSTYLE, WPARAM(PaletteHandle()), colorStyle_);
  Command(FEM_SETVIETKEY, enableVietKey_ ? 1 : 0);
  SendScrollbar(FEM_SETVSCROLLBAR, vScrollbar_);
  SendScrollbar(FEM_SETHSCROLLBAR, hScrollbar_);
  SendDocumentType();
  SendOptions();
  Command(FEM_HIDEPICTURES, showObject_ ? 0 : 1);
  Command(FEM_SETKEYTYPE, keyType_);
  Command(FEM_SETFITTINGOBJECTS, fittingObjects_ ? 1 : 0);
  ColorChanged();
  Command(FEM_SETSPECIALRIGHTCLICK, specialRightClick_ ? 1 : 0);
  SendDefFont();
  // Not among the settings above: a mode set before the window would be
  // lost, so one other than the editor's own default is given here.
  if (bitmapMode_ != bmExact) Command(FEM_SETBITMAPMODE, 0, kBitmapModes[bitmapMode_]);
}

// Returns 0 without a window and does not create one, which lets the setters run at any time.
// Methods that send to Handle() directly instead make the window when it is needed.
LRESULT TCustomFormatEditor::Command(UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleAllocated() ? SendMessageW(Handle(), message, wParam, lParam) : 0;
}

void TCustomFormatEditor::LoadFromMemory(HGLOBAL block) {
  if (block != 0) SendMessageW(Handle(), FEM_LOADFROMMEMORY, 1, LPARAM(block));
}

void TCustomFormatEditor::LoadTemplate(const std::string& fileName) {
  SendMessageW(Handle(), FEM_LOADSTYLES, 0, LPARAM(fileName.c_str()));
}

void TCustomFormatEditor::Clear() {
  SendMessageW(Handle(), FEM_CLEAR, 0, 0);
  // The default font is given again after clearing, except when the document works from a
  // template.
  if (documentType_ != dtUseTemplate) SendDefFont();
}

void TCustomFormatEditor::Reformat() { SendMessageW(Handle(), FEM_REFORMAT, 0, 0); }
int TCustomFormatEditor::DocHeight() { return int(SendMessageW(Handle(), FEM_GETDOCHEIGHT, 0, 0)); }
void TCustomFormatEditor::InsertObject(WORD kind) { SendMessageW(Handle(), FEM_INSERTOBJECT, kind, 0); }

void TCustomFormatEditor::DeactivateObject() {
  // Id 0 stands for no object clicked so far.
  if (lastClickedId_ != 0) Command(FEM_DEACTIVATEOBJECT, lastClickedId_);
}

void TCustomFormatEditor::SendDefFont() {
  if (!HandleAllocated()) return;
  const TCharFormatRecord record = CharFormatOfFont(*defFont_);
  // The record is a local; that is enough because SendMessageW returns only after the editor has
  // handled the message.
  Command(FEM_SETDEFFONT, 0, LPARAM(record.data()));
}

void TCustomFormatEditor::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  // Border styles are passed in at creation, so a live window has to be made anew. Without one,
  // the stored value is picked up by CreateParams.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomFormatEditor::SetCtl3D(bool ctl3D) {
  if (ctl3D_ == ctl3D) return;
  ctl3D_ = ctl3D;
  // Ctl3D only chooses between the two kinds of single border, so without a border there is
  // nothing to rebuild.
  if (HandleAllocated() && borderStyle_ == bsSingle) RecreateWnd();
}

void TCustomFormatEditor::SetDocumentType(TDocTypes type) {
  documentType_ = type;
  SendDocumentType();
}

void TCustomFormatEditor::SendDocumentType() { Command(FEM_SETDOCTYPE, 0, kDocTypes[documentType_]); }

void TCustomFormatEditor::SetEnableVietKey(bool enable) {
  enableVietKey_ = enable;
  Command(FEM_SETVIETKEY, enable ? 1 : 0);
}

void TCustomFormatEditor::SetKeyType(TEditorKeyType type) {
  if (keyType_ == type) return;
  keyType_ = type;
  Command(FEM_SETKEYTYPE, type);
}

void TCustomFormatEditor::SendScrollbar(UINT message, TAdvScrollbar* bar) {
  // The check is not a repeat of the one in Command: the argument is evaluated first, and
  // bar->Handle() would create the bar's window too early.
  if (HandleAllocated()) Command(message, bar != nullptr ? WPARAM(bar->Handle()) : 0);
}

void TCustomFormatEditor::SetVScrollbar(TAdvScrollbar* bar) {
  BindScrollbar(vScrollbar_, FEM_SETVSCROLLBAR, bar);
}
void TCustomFormatEditor::SetHScrollbar(TAdvScrollbar* bar) {
  BindScrollbar(hScrollbar_, FEM_SETHSCROLLBAR, bar);
}

// The bar scrolls this control's window; the editor then keeps its range
// and position.
void TCustomFormatEditor::BindScrollbar(TAdvScrollbar*& field, UINT message, TAdvScrollbar* bar) {
  field = bar;
  if (bar != nullptr) {
    bar->FreeNotification(this);
    bar->SetRelativeControl(this);
  }
  SendScrollbar(message, bar);
}

void TCustomFormatEditor::Notification(TComponent* component, TOperation operation) {
  TWinControl256::Notification(component, operation);
  if (operation != opRemove) return;
  // Two separate tests, as the same bar could be set in both places.
  if (component == vScrollbar_) vScrollbar_ = nullptr;
  if (component == hScrollbar_) hScrollbar_ = nullptr;
}

void TCustomFormatEditor::SetColorStyle(TColorStyle style) {
  if (colorStyle_ == style) return;
  colorStyle_ = style;
  Command(FEM_SETCOLORSTYLE, WPARAM(PaletteHandle()), style);
}

void TCustomFormatEditor::SetPaletteHandle(HPALETTE palette) {
  StoreColors(palette, BackColor(), HighColor(), ShadColor());
  Command(FEM_SETCOLORSTYLE, WPARAM(palette), colorStyle_);
  Invalidate();
}

void TCustomFormatEditor::SetSpecialRightClick(bool special) {
  if (specialRightClick_ == special) return;
  specialRightClick_ = special;
  Command(FEM_SETSPECIALRIGHTCLICK, special ? 1 : 0);
}

void TCustomFormatEditor::SetBitmapMode(TBitmapMode mode) {
  if (bitmapMode_ == mode) return;
  bitmapMode_ = mode;
  Command(FEM_SETBITMAPMODE, 0, kBitmapModes[mode]);
}

void TCustomFormatEditor::SetOptions(TEditorOptions options) {
  options_ = options;
  SendOptions();
}

void TCustomFormatEditor::SendOptions() {
  if (!HandleAllocated()) return;
  Command(FEM_SETOPTIONS, 0, LPARAM(EditorOptionBits(options_)));
  // The reformat comes after the new bits so that the text is laid out under them.
  Command(FEM_REFORMAT);
}

void TCustomFormatEditor::SetShowObject(bool show) {
  if (showObject_ == show) return;
  showObject_ = show;
  // The message hides pictures, so its flag is the opposite of the property.
  Command(FEM_HIDEPICTURES, show ? 0 : 1);
}

void TCustomFormatEditor::SetFittingObjects(bool fitting) {
  fittingObjects_ = fitting;
  Command(FEM_SETFITTINGOBJECTS, fitting ? 1 : 0);
}

// The background to the editor, the scheme to the bars that take it, and
// the scheme to the editor's objects and dialogs.
void TCustomFormatEditor::ColorChanged() {
  Command(FEM_SETBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
  for (TAdvScrollbar* bar : {vScrollbar_, hScrollbar_}) {
    // A bar with locked colours keeps its own. The others take the three scheme colours and the
    // gradient but stay on their own palette.
    if (bar == nullptr || bar->LockColor()) continue;
    bar->SetColors(bar->PaletteHandle(), BackColor(), HighColor(), ShadColor());
    bar->SetGradientColor1(GradientColor1());
    bar->SetGradientColor2(GradientColor2());
  }
  // The editor reads four values in this order: palette, background, highlight, shadow.
  const DWORD colors[] = {DWORD(PaletteHandle()), ColorToRGB(BackColor()), ColorToRGB(HighColor()),
                          ColorToRGB(ShadColor())};
  Command(FEM_SETCOLORS, 0, LPARAM(colors));
}

void TCustomFormatEditor::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle) return;
  if (ctl3D_)
    DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
  else
    DrawBorderFlat(Handle(), PaletteHandle(), ShadColor(), Color());
}

LRESULT TCustomFormatEditor::CursorFor(int shape) const {
  // Any shape other than hand or beam falls back to the arrow.
  const int cursor = shape == kCursorHand ? HandCursor : shape == kCursorBeam ? IBeamCursor : ArrowCursor;
  return LRESULT(Screen->Cursors(TCursor(cursor)));
}

void TCustomFormatEditor::ObjectClicked(const TMessage& message) {
  const BYTE* record = RecordAt(message.LParam);
  if (record == nullptr) return;
  const BYTE id = record[objectinfo::kIdAt];
  // The old object must be deactivated before the new id is stored, because DeactivateObject reads
  // lastClickedId_. Clicking 5 and then 7 sends a deactivation for 5; a second click on 7 sends
  // none.
  if (id != lastClickedId_) DeactivateObject();
  lastClickedId_ = id;
  if (OnObjClick) OnObjClick(this, message.WParam, record);
}

void TCustomFormatEditor::QueryHeaderFooter(LPARAM lParam) {
  const BYTE* record = RecordAt(lParam);
  if (!OnQueryHeaderFooter || record == nullptr) return;
  // The rectangle is four 32-bit integers in a row: left, top, right and bottom at offsets 0, 4, 8
  // and 12.
  const BYTE* rect = record + headerfooter::kPrintableAt;
  OnQueryHeaderFooter(
      this, HDC(le::Get32(record + headerfooter::kDcAt)), le::Get16(record + headerfooter::kPageAt),
      RECT{le::GetI32(rect), le::GetI32(rect + 4), le::GetI32(rect + 8), le::GetI32(rect + 12)});
}

void TCustomFormatEditor::QueryDataObj(TMessage& message) {
  // Stays 0, meaning no data, when there is no handler or the handler sets nothing.
  HGLOBAL handle = 0;
  if (OnQueryDataObj)
    OnQueryDataObj(this, reinterpret_cast<const char*>(message.LParam), LOWORD(message.WParam), handle);
  message.Result = LRESULT(handle);
}

void TCustomFormatEditor::FileEvent(TMessage& message) {
  if (!OnFileEvent) return;
  // The handler has to accept explicitly. Without a handler the result stays at the 0 set by
  // EditorNotification.
  bool accept = false;
  OnFileEvent(this, LOWORD(message.WParam), accept, reinterpret_cast<const char*>(message.LParam));
  message.Result = accept ? 1 : 0;
}

// The editor sends its notifications to its own window: they are answered
// here and never reach the editor's procedure.
bool TCustomFormatEditor::EditorNotification(TMessage& message) {
  message.Result = 0;
  const LPARAM lParam = message.LParam;
  switch (message.Msg) {
    case FEN_UPDATESTATE:
      if (OnUpdateState) OnUpdateState(this, RecordAt(lParam));
      return true;
    case FEN_HYPERLINK:
      if (OnHyperLink) OnHyperLink(this, RecordAt(lParam));
      return true;
    case FEN_CLICK:
      if (OnClick) {
        OnClick(this);
        // The editor learns whether a handler took the click; without one the result stays 0.
        message.Result = 1;
      }
      return true;
    case FEN_RIGHTCLICK:
      if (OnRightClick) OnRightClick(this, int(lParam));
      return true;
    case FEN_MOUSEWAIT:
      if (OnMouseWait) OnMouseWait(this, int(lParam));
      return true;
    case FEN_KEYDOWN:
      if (OnKeyDown) OnKeyDown(this, BYTE(message.WParam), lParam != 0);
      return true;
    case FEN_GETSYSTEMFONT:
      if (lParam != 0) {
        // The editor passes a buffer of its own. Cutting the name to one byte less than its size
        // leaves room for the ending zero that the copy includes.
        const std::string face = systemFont_.substr(0, kSystemFontFaceSize - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), face.c_str(), face.size() + 1);
      }
      return true;
    case FEN_QUERYDATAOBJ:
      QueryDataObj(message);
      return true;
    case FEN_OBJCLICK:
      ObjectClicked(message);
      return true;
    case FEN_ORIGINCHANGE:
      if (OnOriginChange) OnOriginChange(this, int(message.WParam), int(lParam));
      return true;
    case FEN_BREAKCHAR:
      if (OnBreakChar) OnBreakChar(this, WORD(message.WParam), int(lParam));
      return true;
    case FEN_TOPLINECHANGED:
      if (OnTopLineChanged) OnTopLineChanged(this, int(lParam));
      return true;
    case FEN_GETCURSOR:
      message.Result = CursorFor(int(message.WParam));
      return true;
    case FEN_INPUTCHANGED:
      // The editor has already switched its input, so only the field is updated and no command
      // goes back. Done before the event, so a handler reads the new state, and the next CreateWnd
      // restores it.
      enableVietKey_ = message.WParam != 0;
      if (OnInputChanged) OnInputChanged(this);
      return true;
    case FEN_FORMATCHANGED:
      if (OnFormatChanged) OnFormatChanged(this);
      return true;
    case FEN_FILENAME:
      FileEvent(message);
      return true;
    case FEN_QUERYHEADERFOOTER:
      QueryHeaderFooter(lParam);
      return true;
    case FEN_GETPRINTERDC:
      message.Result = LRESULT(Printer()->Handle());
      return true;
    default:
      // Its return value decides whether Dispatch still passes the message to the base class.
      return ObjectNotification(message);
  }
}

void TCustomFormatEditor::Dispatch(TMessage& message) {
  if (EditorNotification(message)) return;
  switch (message.Msg) {
    case CM_COLORCHANGED:
      TWinControl256::Dispatch(message);
      ColorChanged();
      return;
    case WM_COMMAND:
      TWinControl256::Dispatch(message);
      if (OnCommand) OnCommand(this, LOWORD(message.WParam));
      return;
    case WM_PAINT:
    case WM_NCPAINT:
      TWinControl256::Dispatch(message);
      // Drawn after the base handling, which would otherwise paint the system's frame over it.
      DrawBorder();
      return;
    default:
      TWinControl256::Dispatch(message);
  }
}

}  // namespace vxhosts
