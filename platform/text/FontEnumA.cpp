/*
 * Runs the 8-bit font enumerations through EnumFontFamiliesExW. The filter is widened on the way
 * in, and ReportNarrow turns each face found back into 8-bit structures for the caller's callback,
 * which travels with the DC in a NarrowReport.
 */
#include "platform/text/FontEnumA.h"

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/GdiObjects.h"

namespace {

struct NarrowReport {
  HDC dc;
  FONTENUMPROCA callback;
  LPARAM data;
};

// Face names are ASCII; the 8-bit metrics are read from the face itself.
int ReportNarrow(const LOGFONTW* wide, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  const auto& report = *reinterpret_cast<const NarrowReport*>(data);
  LOGFONTA narrow;
  CopyLogFontNumbers(*wide, narrow);
  for (int i = 0; i < LF_FACESIZE; ++i) narrow.lfFaceName[i] = char(wide->lfFaceName[i]);
  TEXTMETRICA metrics{};
  const HFONT font = CreateFontIndirectW(wide);
  const HGDIOBJ old = SelectObject(report.dc, font);
  GetTextMetricsA(report.dc, &metrics);
  // The old font goes back first, because a font still selected into a DC must not be deleted.
  SelectObject(report.dc, old);
  DeleteObject(font);
  // The callback's answer is passed on, so a 0 from it ends the enumeration.
  return report.callback(&narrow, &metrics, fontType, report.data);
}

}  // namespace

int EnumFontFamiliesExA(HDC dc, const LOGFONTA* filter, FONTENUMPROCA callback, LPARAM data, DWORD flags) {
  if (callback == nullptr) return 0;
  LOGFONTW wide;
  if (filter != nullptr) {
    CopyLogFontNumbers(*filter, wide);
    for (int i = 0; i < LF_FACESIZE; ++i)
      wide.lfFaceName[i] = char16_t(static_cast<unsigned char>(filter->lfFaceName[i]));
    wide.lfFaceName[LF_FACESIZE - 1] = 0;
  }
  NarrowReport report{dc, callback, data};
  return EnumFontFamiliesExW(dc, filter != nullptr ? &wide : nullptr, ReportNarrow, LPARAM(&report), flags);
}

int EnumFontsA(HDC dc, const char* faceName, FONTENUMPROCA callback, LPARAM data) {
  LOGFONTA filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  if (faceName != nullptr) std::strncpy(filter.lfFaceName, faceName, LF_FACESIZE - 1);
  return EnumFontFamiliesExA(dc, &filter, callback, data, 0);
}
