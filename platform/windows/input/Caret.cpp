/*
 * Keeps the program's one caret in g_caret and shows it by inverting its rectangle in the owner
 * window. A caret is visible only while hideCount is 0; then a system timer flips it, and each
 * change of position or visibility goes through Draw, which tracks whether the pixels are
 * inverted. The paint and owner hooks act only for the window that has the caret.
 */
#include "platform/windows/input/Caret.h"

#include "platform/windows/messages/Timers.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

struct CaretState {
  HWND hwnd = 0;
  int width = 0;
  int height = 0;
  POINT pos;
  int hideCount = 0;
  bool drawn = false;  // its pixels are inverted now
  int blinkTimer = 0;
};

CaretState g_caret;
UINT g_blinkTime = 530;

RECT CaretRect() {
  return {g_caret.pos.x, g_caret.pos.y, g_caret.pos.x + g_caret.width, g_caret.pos.y + g_caret.height};
}

void Draw(bool on) {
  // Inverting twice restores the pixels, so a call that asks for the present state must do
  // nothing, or it would flip the caret the wrong way.
  if (g_caret.drawn == on || !IsWindow(g_caret.hwnd)) return;
  InvertClientRect(g_caret.hwnd, CaretRect());
  g_caret.drawn = on;
}

void StopBlinking() {
  if (g_caret.blinkTimer) RemoveSystemTimer(g_caret.blinkTimer);
  g_caret.blinkTimer = 0;
}

void StartBlinking() {
  StopBlinking();
  g_caret.blinkTimer = AddSystemTimer(g_blinkTime, [] { Draw(!g_caret.drawn); });
}

// A window of 0 stands for whichever window has the caret; without a caret nothing matches.
bool Owns(HWND hwnd) { return g_caret.hwnd && (!hwnd || hwnd == g_caret.hwnd); }

}  // namespace

void HideCaretForPaint(HWND hwnd) {
  if (g_caret.hwnd == hwnd) HideCaret(hwnd);
}

void ShowCaretAfterPaint(HWND hwnd) {
  if (g_caret.hwnd == hwnd) ShowCaret(hwnd);
}

void ForgetCaretOwner(HWND hwnd) {
  if (g_caret.hwnd == hwnd) DestroyCaret();
}

}  // namespace vxwin

using vxwin::g_caret;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  DestroyCaret();
  g_caret.hwnd = hwnd;
  g_caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  g_caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  g_caret.pos = POINT{};
  g_caret.hideCount = 1;
  g_caret.drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!g_caret.hwnd) return FALSE;
  // Erased before the state is cleared, as Draw needs the old window and rectangle.
  vxwin::Draw(false);
  vxwin::StopBlinking();
  g_caret = vxwin::CaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  if (!vxwin::Owns(hwnd) || g_caret.hideCount == 0) return FALSE;
  // Only the step from 1 to 0 draws: after two HideCaret calls on a visible caret, the first
  // ShowCaret leaves it at 1 and unseen.
  if (--g_caret.hideCount == 0) {
    vxwin::Draw(true);
    vxwin::StartBlinking();
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!vxwin::Owns(hwnd)) return FALSE;
  if (g_caret.hideCount++ == 0) {
    vxwin::StopBlinking();
    vxwin::Draw(false);
  }
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!g_caret.hwnd) return FALSE;
  const bool shown = g_caret.hideCount == 0;
  // The old place is erased before pos changes, since CaretRect is worked out from pos.
  vxwin::Draw(false);
  g_caret.pos = POINT{x, y};
  if (shown) {
    vxwin::Draw(true);
    // Starting the timer afresh gives the caret a full interval of being visible after each move,
    // so it stays solid during quick typing.
    vxwin::StartBlinking();
  }
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (!point) return FALSE;
  *point = g_caret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return vxwin::g_blinkTime; }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  if (!milliseconds) return FALSE;
  vxwin::g_blinkTime = milliseconds;
  return TRUE;
}
