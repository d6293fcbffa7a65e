#include "platform/windows/window/PopUpKinds.h"

#include "platform/windows/window/WindowTree.h"

namespace {

// A window property: it goes with its window, and a program's own
// properties cannot meet it.
constexpr char16_t kKindProperty[] = u"VxPopUpKind";

}  // namespace

void SetPopUpKind(HWND hwnd, PopUpKind kind) {
  if (kind == PopUpKind::kNone)
    RemovePropW(hwnd, kKindProperty);
  else
    SetPropW(hwnd, kKindProperty, static_cast<HANDLE>(kind));
}

PopUpKind PopUpKindOf(HWND hwnd) {
  const auto kind = static_cast<PopUpKind>(GetPropW(hwnd, kKindProperty));
  switch (kind) {
    case PopUpKind::kDropDown:
    case PopUpKind::kHint:
    case PopUpKind::kMenu:
      return kind;
    default:
      return PopUpKind::kNone;
  }
}
