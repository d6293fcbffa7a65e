/*
 * Wraps a player window as a control by translating in both directions. Setters and queries go out
 * through Command as window messages, and the player's answer comes back as the result. Messages
 * arriving at the control pass through Dispatch, which first lets AnswerPlayerNotification decode
 * the player's notifications and call the matching event, and hands the rest to the base class.
 * Only the speed and the DIB cursor setting are kept here; the latter is sent again whenever the
 * window is created.
 */
#include "ui/hosts/DibanWindow.h"

#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxhosts {

namespace {

// The player's window class and the part of its protocol this host uses.
constexpr LPCWSTR kPlayerClass = u"ZKTarvelixDIBANPlayerWindow";
// Commands and notifications go to the same window and share one number range, so a value may
// stand for only one of them: the notifications fill WM_USER + 19 to 27, between DAM_LOADSCENE and
// DAM_REDRAW.
enum : UINT {
  DAM_GETRUNNING = WM_USER + 3,
  DAM_RUN = WM_USER + 4,
  DAM_SETSPEED = WM_USER + 8,
  DAM_GETTEXTALIGNMENT = WM_USER + 9,
  DAM_SETTEXTALIGNMENT = WM_USER + 10,
  DAM_GETTEXTLAYOUT = WM_USER + 11,
  DAM_SETTEXTLAYOUT = WM_USER + 12,
  DAM_GETHOTCURSOR = WM_USER + 13,
  DAM_SETHOTCURSOR = WM_USER + 14,
  DAM_GETCURSORINDEX = WM_USER + 15,
  DAM_SETCURSORINDEX = WM_USER + 16,
  DAM_LOADSCENE = WM_USER + 17,
  DAM_REDRAW = WM_USER + 29,
  DAM_GETBACKBUFFER = WM_USER + 40,
  DAM_FINDEXTERNAL = WM_USER + 57,
  DAM_USEDIBCURSOR = WM_USER + 73,
  DAM_SETDATA = WM_USER + 74,
  DAN_BUTTONEVENT = WM_USER + 19,
  DAN_AFTERACTION = WM_USER + 20,
  DAN_TASK = WM_USER + 21,
  DAN_MOUSEEVENT = WM_USER + 22,
  DAN_DROP = WM_USER + 23,
  DAN_SETCURSOR = WM_USER + 24,
  DAN_USEREVENT = WM_USER + 25,
  DAN_HOTTRACK = WM_USER + 26,
  DAN_TRACK = WM_USER + 27,
};

constexpr std::size_t kMaxSceneName = 1000;
// The track record: four 32-bit rectangle sides, then the id text in a
// field of 256 bytes, NUL-terminated when shorter.
constexpr std::size_t kTrackTextOffset = 16;
constexpr std::size_t kTrackTextSize = 256;

using le::Get32;
using le::GetI16;
using le::GetI32;

// Only converts the pointer; callers must test it for null before reading.
const BYTE* RecordAt(LPARAM lParam) { return reinterpret_cast<const BYTE*>(lParam); }

}  // namespace

TDibanWindow::TDibanWindow(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetCursor(crNone);
  SetColor(clBlack);
}

void TDibanWindow::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, kPlayerClass);
  // WS_CLIPCHILDREN keeps the player's painting off child controls, which csAcceptsControls lets
  // this control hold.
  params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void TDibanWindow::CreateWnd() {
  TWinControl::CreateWnd();
  // A setting made before the window existed is held only in the field, so it is delivered here.
  Command(DAM_USEDIBCURSOR, useDibCursor_ ? 1 : 0);
}

LRESULT TDibanWindow::Command(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(Handle(), message, wParam, lParam);
}

void TDibanWindow::SetSpeed(std::int16_t speed) {
  speed_ = speed;
  // Going through 16 unsigned bits stops sign extension: -1 is sent as 0xFFFF, not with all bits
  // of WPARAM set.
  Command(DAM_SETSPEED, WPARAM(std::uint16_t(speed)));
}

std::int16_t TDibanWindow::TextAlignment() { return std::int16_t(Command(DAM_GETTEXTALIGNMENT)); }
void TDibanWindow::SetTextAlignment(std::int16_t alignment) {
  Command(DAM_SETTEXTALIGNMENT, WPARAM(alignment));
}
std::int16_t TDibanWindow::TextLayout() { return std::int16_t(Command(DAM_GETTEXTLAYOUT)); }
void TDibanWindow::SetTextLayout(std::int16_t layout) { Command(DAM_SETTEXTLAYOUT, WPARAM(layout)); }
int TDibanWindow::HotCursor() { return int(Command(DAM_GETHOTCURSOR)); }
void TDibanWindow::SetHotCursor(int cursor) { Command(DAM_SETHOTCURSOR, WPARAM(cursor)); }
int TDibanWindow::AniCursor() { return int(Command(DAM_GETCURSORINDEX)); }
void TDibanWindow::SetAniCursor(int cursor) { Command(DAM_SETCURSORINDEX, WPARAM(cursor)); }

void TDibanWindow::SetUseDibCursor(bool use) {
  useDibCursor_ = use;
  // Without a window only the field changes, and CreateWnd sends it later.
  if (HandleAllocated()) Command(DAM_USEDIBCURSOR, use ? 1 : 0);
}

bool TDibanWindow::Running() { return Command(DAM_GETRUNNING) != 0; }
void TDibanWindow::SetRunning(bool run) { Command(DAM_RUN, run ? 1 : 0); }

bool TDibanWindow::LoadScene(const std::string& fileName) {
  // The local copy keeps the character pointer valid during the call. A name of 1200 bytes is sent
  // as its first 1000.
  const std::string name = fileName.substr(0, kMaxSceneName);
  return Command(DAM_LOADSCENE, 0, LPARAM(name.c_str())) != 0;
}

void TDibanWindow::Redraw() { Command(DAM_REDRAW); }
LRESULT TDibanWindow::GetBackDib() { return Command(DAM_GETBACKBUFFER); }
TSceneObject TDibanWindow::FindObject(std::int16_t id) {
  return TSceneObject(Command(DAM_FINDEXTERNAL, WPARAM(std::uint16_t(id))));
}
LRESULT TDibanWindow::SetData(std::int32_t a, std::int32_t b) {
  return Command(DAM_SETDATA, WPARAM(std::uint32_t(a)), LPARAM(b));
}

void TDibanWindow::Dispatch(TMessage& message) {
  // Answering 1 reports the background as erased, so it is not filled before the player paints.
  if (message.Msg == WM_ERASEBKGND) {
    message.Result = 1;
    return;
  }
  if (!AnswerPlayerNotification(message)) TWinControl::Dispatch(message);
}

void TDibanWindow::HotTrack(const TMessage& message, const TAnimatorHotrackEvent& event) {
  if (!event || message.LParam == 0) return;
  const BYTE* record = RecordAt(message.LParam);
  const RECT rect{GetI32(record), GetI32(record + 4), GetI32(record + 8), GetI32(record + 12)};
  const char* text = reinterpret_cast<const char*>(record + kTrackTextOffset);
  // strnlen stops at the field's end, so a text that fills all 256 bytes without a NUL yields 256
  // characters and nothing after them is read.
  event(this, rect, std::string(text, strnlen(text, kTrackTextSize)));
}

// The player sends its notifications to its own window; they are answered
// here and never reach the player's procedure.
bool TDibanWindow::AnswerPlayerNotification(TMessage& message) {
  // Clears the answer for every message, so a notification without a handler returns 0 and the
  // base class also starts from 0.
  message.Result = 0;
  const BYTE* record = RecordAt(message.LParam);
  switch (message.Msg) {
    case DAN_BUTTONEVENT:
      if (OnButtonEvent) OnButtonEvent(this, std::int16_t(LOWORD(message.WParam)));
      return true;
    case DAN_AFTERACTION:
      if (OnAfterAction) OnAfterAction(this);
      return true;
    case DAN_TASK:
      // The record is packed into 7 bytes: the task at 0, a 16-bit id at 1, the 32-bit object at
      // 3. The numbers are unaligned, hence the byte-order readers instead of a struct.
      if (OnTask && record != nullptr)
        OnTask(this, TAnimatorTask(record[0]), GetI16(record + 1), Get32(record + 3));
      return true;
    case DAN_MOUSEEVENT: {
      bool processed = false;
      if (OnMouseEvent && record != nullptr)
        OnMouseEvent(this, TMouseTask(record[0]), GetI16(record + 1), Get32(record + 3), processed);
      // With no handler or no record, processed stays false and the player is answered 0.
      message.Result = processed ? 1 : 0;
      return true;
    }
    case DAN_DROP:
      // Here LParam is the object handle itself, not a pointer to a record.
      if (OnDrop) OnDrop(this, TSceneObject(message.LParam));
      return true;
    case DAN_SETCURSOR:
      // With the DIB cursor in use the answer stays 0 and the control's cursor is left alone.
      if (useDibCursor_) return true;
      // The VCL's cursor constants are negative; the cast to int recovers them from the unsigned
      // WParam.
      SetCursor(message.WParam == 0 ? crArrow : int(message.WParam));
      message.Result = 1;
      return true;
    case DAN_USEREVENT:
      if (OnUserEvent && record != nullptr)
        OnUserEvent(this, Get32(record), GetI32(record + 4), GetI32(record + 8));
      return true;
    case DAN_HOTTRACK:
      HotTrack(message, OnHottrack);
      return true;
    case DAN_TRACK:
      HotTrack(message, OnTrack);
      return true;
    default:
      return false;
  }
}

}  // namespace vxhosts
