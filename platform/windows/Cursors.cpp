/*
 * Hands out handles for the standard cursor numbers and keeps the process's current cursor and
 * show count. LoadCursorW fills the handle table, and SetCursor accepts only 0 or a handle that
 * table finds. SetCursor and ShowCursor pass changes on to the current back end, always with the
 * visibility worked out from the count.
 */
#include "Cursors.h"

#include <map>

#include "BackEnd.h"
#include "HandleTable.h"

namespace vxwin {
namespace {

struct Cursor {
  WORD standardId = 0;
};

// Never destroyed: a library may release its objects when it is unloaded,
// after the program's own statics are gone.
HandleTable<Cursor>& CursorTable() {
  static auto* const table = new HandleTable<Cursor>;
  return *table;
}

bool IsStandard(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }

HCURSOR g_current = 0;
int g_showCount = 0;

}  // namespace

WORD StandardCursorId(HCURSOR cursor) {
  const Cursor* c = CursorTable().Find(cursor);
  return c ? c->standardId : 0;
}

}  // namespace vxwin

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
  if (module || !IS_INTRESOURCE(name)) return 0;
  // The number travels in the pointer value itself, so it is cast back and never dereferenced.
  const WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  if (!vxwin::IsStandard(id)) return 0;
  static std::map<WORD, HCURSOR> loaded;
  // A first request inserts 0 here and is filled in below; later ones get the same handle back.
  HCURSOR& handle = loaded[id];
  if (!handle) handle = vxwin::CursorTable().Add(std::make_unique<vxwin::Cursor>(vxwin::Cursor{id}));
  return handle;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = vxwin::g_current;
  // A bad handle leaves the current cursor as it is; 0 passes.
  if (cursor && !vxwin::CursorTable().Find(cursor)) return old;
  vxwin::g_current = cursor;
  if (cursor != old) vxwin::CurrentBackEnd().CursorChanged(cursor, vxwin::g_showCount >= 0);
  return old;
}

HCURSOR GetCursor() { return vxwin::g_current; }

int ShowCursor(BOOL show) {
  const bool wasShown = vxwin::g_showCount >= 0;
  vxwin::g_showCount += show ? 1 : -1;
  // Only crossing between 0 and -1 is reported: a hide from 0 gives -1 and tells the back end, a
  // second gives -2 and does not.
  if (wasShown != (vxwin::g_showCount >= 0))
    vxwin::CurrentBackEnd().CursorChanged(vxwin::g_current, vxwin::g_showCount >= 0);
  return vxwin::g_showCount;
}
