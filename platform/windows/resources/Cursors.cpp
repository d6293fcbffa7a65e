/*
 * Keeps cursors in a handle table, each holding a standard id or an icon picture with a hot spot,
 * and tracks the current cursor and its show count. Loads are cached by module and name; a
 * module's image has its hot spot split off and the rest read as an icon. SetCursor and ShowCursor
 * work on the same two globals and tell the back end only when the handle or the visibility
 * changes. A handle can be turned back into a standard id or into pixels.
 */
#include "platform/windows/resources/Cursors.h"

#include <utility>

#include "platform/base/ByteOrder.h"
#include "platform/base/HandleTable.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/resources/Icons.h"
#include "platform/windows/resources/LoadedResources.h"

namespace vxwin {
namespace {

// A standard shape, or a picture from a resource with its hot spot.
struct Cursor {
  WORD standardId = 0;
  HICON picture = 0;
  POINT hotSpot{};
  bool shared = false;  // loaded: lives as long as the process
  Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  ~Cursor() {
    // The cursor owns its picture. It comes from IconFromImage and not from the cache of loaded
    // icons, so it is not marked shared and DestroyIcon accepts it.
    if (picture) DestroyIcon(picture);
  }
};

// Never destroyed: a library may release its objects when it is unloaded,
// after the program's own statics are gone.
HandleTable<Cursor>& CursorTable() {
  static auto* const table = new HandleTable<Cursor>;
  return *table;
}

HCURSOR AddCursor(WORD standardId, HICON picture, POINT hotSpot) {
  auto cursor = std::make_unique<Cursor>();
  cursor->standardId = standardId;
  cursor->picture = picture;
  cursor->hotSpot = hotSpot;
  return CursorTable().Add(std::move(cursor));
}

// Two separate ranges: 32517 to 32639 belong to neither, so such an id gives no cursor.
bool IsStandard(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }

HCURSOR g_current = 0;
int g_showCount = 0;

// GetIconInfo hands out copies of both bitmaps, so both are deleted here even though only the
// colour one is measured.
SIZE IconSize(HICON icon) {
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return SIZE{0, 0};
  BITMAP b{};
  GetObjectW(info.hbmColor, sizeof b, &b);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return SIZE{b.bmWidth, b.bmHeight};
}

HCURSOR CursorFromModule(HMODULE module, LPCWSTR name) {
  DWORD size = 0;
  const BYTE* bytes = GroupImageBytes(module, name, kCursorGroup, &size);
  return CursorFromImage(bytes, size);
}

HCURSOR StandardCursor(LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  const WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  if (!IsStandard(id)) return 0;
  return AddCursor(id, 0, POINT{});
}

LoadedResources<Cursor>& LoadedCursors() {
  static auto* const loaded = new LoadedResources<Cursor>(CursorTable());
  return *loaded;
}

// A pixel of the picture: transparent where the mask is set.
std::uint32_t ShapePixel(HDC mask, HDC color, int x, int y) {
  // Zero is fully transparent, alpha included; any opaque pixel gets alpha 255, which keeps opaque
  // black apart from it.
  if (GetPixel(mask, x, y) != RGB(0, 0, 0)) return 0;
  const COLORREF c = GetPixel(color, x, y);
  // A COLORREF has red in its low byte, the result has blue there: RGB(255, 128, 0) is 0x000080FF
  // and becomes 0xFFFF8000.
  return 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace

HCURSOR CursorFromImage(const BYTE* bytes, DWORD size) {
  if (!bytes || size < 4) return 0;
  // The first 4 bytes are the hot spot, so the icon reader starts after them.
  const HICON picture = IconFromImage(bytes + 4, size - 4);
  if (!picture) return 0;
  const POINT hotSpot{LONG(le::Get16(bytes)), LONG(le::Get16(bytes + 2))};
  const SIZE pictureSize = IconSize(picture);
  // The hot spot must lie on the picture: 0 to 31 each way for a 32 x 32 one. The picture has no
  // owner yet, so it is destroyed here on refusal.
  if (hotSpot.x >= pictureSize.cx || hotSpot.y >= pictureSize.cy) {
    DestroyIcon(picture);
    return 0;
  }
  return AddCursor(0, picture, hotSpot);
}

WORD StandardCursorId(HCURSOR cursor) {
  const Cursor* c = CursorTable().Find(cursor);
  return c ? c->standardId : 0;
}

bool GetCursorShape(HCURSOR cursor, CursorShape& shape) {
  const Cursor* c = CursorTable().Find(cursor);
  ICONINFO info;
  // A standard cursor has no picture and ends here with false, leaving the caller's shape
  // untouched.
  if (!c || !c->picture || !GetIconInfo(c->picture, &info)) return false;
  const SIZE size = IconSize(c->picture);
  shape = CursorShape{size.cx, size.cy, c->hotSpot, {}};
  shape.pixels.reserve(std::size_t(size.cx) * std::size_t(size.cy));
  const HDC mask = CreateCompatibleDC(0), color = CreateCompatibleDC(0);
  const HGDIOBJ oldMask = SelectObject(mask, info.hbmMask), oldColor = SelectObject(color, info.hbmColor);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) shape.pixels.push_back(ShapePixel(mask, color, x, y));
  // The bitmaps are taken out of the DCs first, since GDI does not delete a bitmap that is still
  // selected.
  SelectObject(mask, oldMask);
  SelectObject(color, oldColor);
  DeleteDC(mask);
  DeleteDC(color);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return true;
}

}  // namespace vxwin

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
  return vxwin::LoadedCursors().Load(module, name, [module, name] {
    return module ? vxwin::CursorFromModule(module, name) : vxwin::StandardCursor(name);
  });
}

HCURSOR LoadCursorA(HINSTANCE module, const char* name) {
  return vxwin::WithWideName(name, [module](LPCWSTR wide) { return LoadCursorW(module, wide); });
}

BOOL DestroyCursor(HCURSOR cursor) {
  return cursor != vxwin::g_current && vxwin::LoadedCursors().Destroy(cursor) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = vxwin::g_current;
  // An unknown handle changes nothing; 0 skips the lookup because it is a valid request for no
  // pointer.
  if (cursor && !vxwin::CursorTable().Find(cursor)) return old;
  vxwin::g_current = cursor;
  if (cursor != old) vxwin::CurrentBackEnd().CursorChanged(cursor, vxwin::g_showCount >= 0);
  return old;
}

HCURSOR GetCursor() { return vxwin::g_current; }

int ShowCursor(BOOL show) {
  const bool wasShown = vxwin::g_showCount >= 0;
  vxwin::g_showCount += show ? 1 : -1;
  // Only crossing between -1 and 0 reaches the back end: two hides from 0 give -1 and -2 with one
  // call, and it takes two shows to bring the pointer back.
  if (wasShown != (vxwin::g_showCount >= 0))
    vxwin::CurrentBackEnd().CursorChanged(vxwin::g_current, vxwin::g_showCount >= 0);
  return vxwin::g_showCount;
}
