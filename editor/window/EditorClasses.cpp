/*
 * Registers two editor window classes and routes their messages to engine objects. Both window
 * procedures share one template: WM_CREATE makes the object and stores its handle as a window
 * property, later messages look the object up through that property, and WM_DESTROY drops it. The
 * instance must be set before the classes are registered, since registering, looking up and
 * unregistering them use it.
 */
#include "editor/window/EditorClasses.h"

#include "editor/window/DrawEditor.h"
#include "platform/base/HandleTable.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/WindowClasses.h"
#include "platform/windows/window/WindowTree.h"

namespace vxedit {

namespace {

HINSTANCE gInstance = 0;

// The property is 32 bits wide, so it holds a handle of this table, which
// owns the object.
HandleTable<TFormatEditor>& Editors() {
  static HandleTable<TFormatEditor> table;
  return table;
}

template <typename Editor>
LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // Default handling runs first. The property is still missing while the constructor runs, so a
    // message sent to the window meanwhile takes the default path below.
    const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    const DWORD handle = Editors().Add(std::make_unique<Editor>(hwnd));
    SetPropW(hwnd, kEditorProperty, handle);
    return result;
  }
  const HANDLE handle = GetPropW(hwnd, kEditorProperty);
  TFormatEditor* editor = Editors().Find(handle);
  if (message == WM_DESTROY) {
    if (editor != nullptr) Editors().Remove(handle);
    RemovePropW(hwnd, kEditorProperty);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // Messages that come before WM_CREATE or after WM_DESTROY, such as WM_NCCREATE and WM_NCDESTROY,
  // find no object and end here.
  if (editor == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  TMessage m{message, wParam, lParam, 0};
  editor->HandleMessage(m);
  return m.Result;
}

ATOM Register(const char16_t* name, WNDPROC proc, UINT style) {
  WNDCLASSW wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = gInstance;
  wc.lpszClassName = name;
  return RegisterClassW(&wc);
}

}  // namespace

void SetEditorInstance(HINSTANCE instance) { gInstance = instance; }
HINSTANCE EditorInstance() { return gInstance; }

LRESULT EditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditorProc<TFormatEditor>(hwnd, message, wParam, lParam);
}

LRESULT DrawEditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditorProc<TDrawEditor>(hwnd, message, wParam, lParam);
}

BOOL InitEditorLib() {
  WNDCLASSW existing;
  // The formatted class is registered last, so finding it stands for both. The drawing class is
  // tested by itself, so it isn't registered a second time.
  if (GetClassInfoW(gInstance, kFormattedEditorClass, &existing)) return TRUE;
  if (!GetClassInfoW(gInstance, kDrawEditorClass, &existing))
    Register(kDrawEditorClass, DrawEditorWndProc, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  return Register(kFormattedEditorClass, EditorWndProc, CS_GLOBALCLASS | CS_DBLCLKS) != 0;
}

void DoneEditorLib() {
  UnregisterClassW(kFormattedEditorClass, gInstance);
  UnregisterClassW(kDrawEditorClass, gInstance);
}

TFormatEditor* EditorOf(HWND hwnd) { return Editors().Find(GetPropW(hwnd, kEditorProperty)); }

std::size_t LiveEditorCount() { return Editors().Count(); }

}  // namespace vxedit
