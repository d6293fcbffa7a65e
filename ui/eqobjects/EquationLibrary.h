// The equation library, bound at run time from the program's folder: the
// equation objects reach it only through its exports. The ui layer links
// no equation library.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace vxeqobjects {

inline constexpr char kEquationLibraryFile[] = "libqxeqs.so";

// DrawSpecText's flags.
inline constexpr std::int32_t kSpecMeasureOnly = 1;
inline constexpr std::int32_t kSpecOneLine = 2;

// The exports the hosts use. Equation handles are the library's checked
// 32-bit values.
struct TEquationExports {
  DWORD (*CreateEquation)();
  void (*FreeEquation)(DWORD eq);
  void (*LoadFromBufferSized)(DWORD eq, const BYTE* buffer, DWORD size);
  void (*SaveToBuffer)(DWORD eq, BYTE* buffer);
  void (*SetFontName)(DWORD eq, const char* name);
  void (*SetFontSize)(DWORD eq, std::int32_t size);
  void (*SetColor)(DWORD eq, COLORREF color);
  void (*SetCanvas)(DWORD eq, HDC dc);
  void (*Invalidate)(DWORD eq);
  std::int32_t (*GetWidth)(DWORD eq);
  std::int32_t (*GetAboveHeight)(DWORD eq);
  std::int32_t (*GetBelowHeight)(DWORD eq);
  std::int32_t (*GetBaseline)(DWORD eq);
  std::int32_t (*GetDataSize)(DWORD eq);
  void (*SetBasePoint)(DWORD eq, std::int32_t x, std::int32_t y);
  void (*Draw)(DWORD eq);
  void (*SetFormColors)(COLORREF back, COLORREF high, COLORREF shadow);
  std::int32_t (*CreateForEditor)(DWORD* eq, void* info);
  std::int32_t (*ModifyFromEditor)(DWORD eq, void* record);
  HGLOBAL (*GetEquationCode)(HWND editor);
  std::int32_t (*DrawSpecTextDC)(HDC dc, RECT* rect, const WCHAR* text, std::int32_t flags);
};

// The library's exports; the first call loads it. Nil when the library or
// one of the exports is missing: the equation objects then make nothing
// and draw nothing.
const TEquationExports* EquationExports();

}  // namespace vxeqobjects
