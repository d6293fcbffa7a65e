/*
 * Keeps the window classes of the process in one list and serves the calls that register, find,
 * read, change and remove them. Both registering calls end in one function that checks the record
 * and copies it into an entry with a new atom. Lookups by name or atom prefer the asking module's
 * class, and the first one to fail brings in the system's control classes. Calls that start from a
 * window reach the class through the window's own pointer, so an entry must outlive its windows;
 * their count guards that.
 */
#include "platform/windows/window/WindowClasses.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/windows/window/SystemClasses.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowObject.h"

namespace vxwin {
namespace {

// Never destroyed: a library may unregister its classes when it is
// unloaded, after the program's own statics are gone.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  // The entries are held by pointer, so a WindowClass keeps its address when the list grows or
  // another class is removed.
  static auto* const classes = new std::vector<std::unique_ptr<WindowClass>>;
  return *classes;
}

bool Matches(const WindowClass& c, LPCWSTR name) {
  // A name may be an atom carried in the pointer's value; it must not be read as a string.
  if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
  return EqualNoCase(c.name, FromWide(name));
}

// The first match in order of registration wins. The instance is handed on to accept because a
// plain function pointer cannot capture it.
WindowClass* FindWhere(LPCWSTR name, bool (*accept)(const WindowClass&, HINSTANCE), HINSTANCE instance) {
  for (auto& c : Classes())
    if (Matches(*c, name) && accept(*c, instance)) return c.get();
  return nullptr;
}

bool IsGlobal(const WindowClass& c) { return (c.style & CS_GLOBALCLASS) != 0; }

ATOM Register(const WNDCLASSEXW& wc) {
  // A new class needs a real string as its name; an atom in its place is refused.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) return 0;
  // Class and window extra bytes may each be 0 to 40.
  if (wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40 || wc.cbWndExtra > 40) return 0;
  const std::u16string name = FromWide(wc.lpszClassName);
  for (auto& c : Classes()) {
    // A name clashes within one module, and a global class on either side clashes with every
    // module's. Two modules may each have a private class of the same name.
    const bool sameOwner = c->instance == wc.hInstance || IsGlobal(*c) || (wc.style & CS_GLOBALCLASS);
    if (sameOwner && EqualNoCase(c->name, name)) return 0;
  }
  static ATOM nextAtom = 0xC000;
  auto c = std::make_unique<WindowClass>();
  c->atom = nextAtom++;
  c->name = name;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A resource number, or null, is kept as it is. A string is copied first, and menuName then
  // points into the class's own copy, so the caller's text may go.
  if (IS_INTRESOURCE(wc.lpszMenuName)) {
    c->menuName = wc.lpszMenuName;
  } else {
    c->menuNameText = FromWide(wc.lpszMenuName);
    c->menuName = c->menuNameText.c_str();
  }
  c->windowExtra = wc.cbWndExtra;
  c->extra.assign(wc.cbClsExtra, 0);
  // Read before the entry is moved into the list, which leaves c empty.
  const ATOM atom = c->atom;
  Classes().push_back(std::move(c));
  return atom;
}

WindowClass* ClassOf(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->cls : nullptr;
}

// The whole value must fit: with 12 extra bytes an 8-byte value may start at 4 but not at 5.
// Negative indexes that name no known field fail here too.
bool ExtraInRange(const WindowClass& c, int index, int size) {
  return index >= 0 && index + size <= static_cast<int>(c.extra.size());
}

// Three passes over the list, so that a module's own class wins even over a global one registered
// earlier.
WindowClass* FindRegistered(HINSTANCE instance, LPCWSTR name) {
  if (auto* c = FindWhere(
          name, [](const WindowClass& c, HINSTANCE i) { return c.instance == i; }, instance))
    return c;
  if (auto* c = FindWhere(
          name, [](const WindowClass& c, HINSTANCE) { return IsGlobal(c); }, instance))
    return c;
  return FindWhere(
      name, [](const WindowClass&, HINSTANCE) { return true; }, instance);
}

}  // namespace

WindowClass* FindClass(HINSTANCE instance, LPCWSTR name) {
  if (!name) return nullptr;
  if (auto* c = FindRegistered(instance, name)) return c;
  // The system's control classes come into being the first time a class is
  // missing, so that a module may still register its own class of such a name.
  static bool systemClassesRegistered = false;
  if (systemClassesRegistered) return nullptr;
  // Set before registering, so that a lookup made during the registration does not start it again.
  systemClassesRegistered = true;
  RegisterSystemClasses();
  return FindRegistered(instance, name);
}

}  // namespace vxwin

using vxwin::WindowClass;

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  // The icon for small sizes, which the older record lacks, keeps its default of 0.
  WNDCLASSEXW ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return vxwin::Register(ex);
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) return 0;
  return vxwin::Register(*wc);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  WindowClass* c = vxwin::FindClass(instance, className);
  // Windows hold a bare pointer to their class, so erasing one in use would leave them dangling.
  if (!c || c->windowCount > 0) return FALSE;
  auto& classes = vxwin::Classes();
  classes.erase(std::find_if(classes.begin(), classes.end(), [c](auto& p) { return p.get() == c; }));
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc) {
  const WindowClass* c = vxwin::FindClass(instance, className);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = static_cast<int>(c->extra.size());
  wc->cbWndExtra = c->windowExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hIconSm = c->iconSmall;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // Both names point into the class entry and are good only while the class stays registered.
  wc->lpszMenuName = c->menuName;
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc) {
  WNDCLASSEXW ex;
  if (!wc || !GetClassInfoExW(instance, className, &ex)) return FALSE;
  wc->style = ex.style;
  wc->lpfnWndProc = ex.lpfnWndProc;
  wc->cbClsExtra = ex.cbClsExtra;
  wc->cbWndExtra = ex.cbWndExtra;
  wc->hInstance = ex.hInstance;
  wc->hIcon = ex.hIcon;
  wc->hCursor = ex.hCursor;
  wc->hbrBackground = ex.hbrBackground;
  wc->lpszMenuName = ex.lpszMenuName;
  wc->lpszClassName = ex.lpszClassName;
  return TRUE;
}

// The field indexes are negative; an index from 0 up is a byte offset into the class's extra
// bytes.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  const WindowClass* c = vxwin::ClassOf(hwnd);
  if (!c) return 0;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      return c->background;
    case GCLP_HCURSOR:
      return c->cursor;
    case GCLP_HICON:
      return c->icon;
    case GCLP_HMODULE:
      return c->instance;
    case GCL_CBWNDEXTRA:
      return c->windowExtra;
    case GCL_CBCLSEXTRA:
      return c->extra.size();
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
      return c->style;
    case GCW_ATOM:
      return c->atom;
    default:
      break;
  }
  if (!vxwin::ExtraInRange(*c, index, sizeof(ULONG_PTR))) return 0;
  ULONG_PTR value;
  // Copied bytewise, as the offset need not be aligned for the type.
  std::memcpy(&value, c->extra.data() + index, sizeof value);
  return value;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  WindowClass* c = vxwin::ClassOf(hwnd);
  if (!c) return 0;
  // The old value is read before the switch overwrites it.
  const ULONG_PTR old = GetClassLongPtrW(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND:
      c->background = static_cast<HBRUSH>(value);
      return old;
    case GCLP_HCURSOR:
      c->cursor = static_cast<HCURSOR>(value);
      return old;
    case GCLP_HICON:
      c->icon = static_cast<HICON>(value);
      return old;
    case GCLP_WNDPROC:
      c->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCL_STYLE:
      c->style = static_cast<UINT>(value);
      return old;
    default:
      break;
  }
  // Fields that can be read but not set, such as GCW_ATOM, also arrive here and give 0, as their
  // index is negative.
  if (!vxwin::ExtraInRange(*c, index, sizeof(LONG_PTR))) return 0;
  std::memcpy(c->extra.data() + index, &value, sizeof value);
  return old;
}

DWORD GetClassLongW(HWND hwnd, int index) {
  const WindowClass* c = vxwin::ClassOf(hwnd);
  if (!c) return 0;
  // Fields go through the pointer-sized call and are cut to 32 bits; extra bytes are read here, so
  // that the last four can be reached.
  if (index < 0) return index == GCLP_WNDPROC ? 0 : static_cast<DWORD>(GetClassLongPtrW(hwnd, index));
  if (!vxwin::ExtraInRange(*c, index, sizeof(DWORD))) return 0;
  DWORD value;
  std::memcpy(&value, c->extra.data() + index, sizeof value);
  return value;
}

DWORD SetClassLongW(HWND hwnd, int index, LONG value) {
  WindowClass* c = vxwin::ClassOf(hwnd);
  if (!c) return 0;
  // A procedure address does not fit 32 bits here: GCLP_WNDPROC needs SetClassLongPtrW.
  if (index < 0) return index == GCLP_WNDPROC ? 0 : static_cast<DWORD>(SetClassLongPtrW(hwnd, index, value));
  if (!vxwin::ExtraInRange(*c, index, sizeof(DWORD))) return 0;
  const DWORD old = GetClassLongW(hwnd, index);
  std::memcpy(c->extra.data() + index, &value, sizeof value);
  return old;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int capacity) {
  const WindowClass* c = vxwin::ClassOf(hwnd);
  return c ? vxwin::CopyToBuffer(c->name, buffer, capacity) : 0;
}
