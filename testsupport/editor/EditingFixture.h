// Editor windows typed into and commanded as a user and a host do it.
#pragma once

#include <string>

#include "platform/headless/Headless.h"
#include "testsupport/editor/EditorWindowFixture.h"

namespace vxedit {

class EditingTest : public EditorWindowTest {
 protected:
  HWND MakeTypingEditor(int width = 300, int height = 200) {
    const HWND hwnd = MakeEditor(false, width, height);
    SetText(hwnd, u"");
    SetFocus(hwnd);
    vxheadless::PumpMessages();
    return hwnd;
  }
  static void Type(HWND hwnd, const std::u16string& text) {
    for (const char16_t c : text) SendMessageW(hwnd, WM_CHAR, c, 0);
  }
  // A key with modifiers held, through the input queue.
  static void Press(int vk, bool ctrl = false, bool shift = false) {
    if (ctrl) vxheadless::KeyDown(VK_CONTROL);
    if (shift) vxheadless::KeyDown(VK_SHIFT);
    vxheadless::PressKey(vk);
    if (shift) vxheadless::KeyUp(VK_SHIFT);
    if (ctrl) vxheadless::KeyUp(VK_CONTROL);
    vxheadless::PumpMessages();
  }
  std::u16string Text(HWND hwnd) {
    const TEditorBuffer& buffer = Editor(hwnd).State().Document.Buffer;
    return std::u16string(buffer.Text, buffer.TextLength());
  }
  int UndoSteps(HWND hwnd) { return Editor(hwnd).Editing.Undo.Count; }
  // Time passes tick by tick of the editor's timer: keystrokes after a
  // pause of two seconds start a new undo step.
  static void Wait(DWORD milliseconds) {
    for (DWORD t = 0; t < milliseconds; t += 100) vxheadless::AdvanceTime(100);
  }
  static void Select(HWND hwnd, DWORD first, DWORD second) {
    SendMessageW(hwnd, FEM_SETSEL, 0, MAKELONG(WORD(first), WORD(second)));
  }
};

}  // namespace vxedit
