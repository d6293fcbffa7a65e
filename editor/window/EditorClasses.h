// The two window classes of the editor library and the procedures that
// attach an engine object to each window: the property "EDOBJ" names the
// window's object from the end of WM_CREATE until WM_DESTROY.
#pragma once

#include "editor/window/FormatEditor.h"
#include "platform/windows/window/UserTypes.h"

namespace vxedit {

inline constexpr char16_t kEditorProperty[] = u"EDOBJ";

// The instance the classes are registered for: the library's module.
void SetEditorInstance(HINSTANCE instance);
HINSTANCE EditorInstance();

// Registers both classes unless the formatted one already is; non-zero
// when they are registered.
BOOL InitEditorLib();
// Unregisters both, the formatted class first.
void DoneEditorLib();

LRESULT EditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DrawEditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The engine object of an editor window; null for any other window.
TFormatEditor* EditorOf(HWND hwnd);
// Engine objects alive, for tests of their life cycle.
std::size_t LiveEditorCount();

}  // namespace vxedit
