/*
 * Asks the system to enumerate fonts under the requested face name, keeps the first one reported
 * and compares its name with the request.
 */
#include "foundation/fonts/FontInstalled.h"

#include <string>

#include "platform/base/TextEncodings.h"
#include "platform/text/FontFaces.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace {

int TakeFirstFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<std::u16string*>(found) = font->lfFaceName;
  // Returning 0 stops the enumeration after the first font.
  return 0;
}

}  // namespace

bool IsFontInstalled(const char* faceName) {
  if (faceName == nullptr) return false;
  const std::u16string name = WidenBytes(faceName);
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  name.copy(filter.lfFaceName, LF_FACESIZE - 1);
  std::u16string found;
  const HDC screen = GetDC(0);
  EnumFontFamiliesExW(screen, &filter, TakeFirstFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(0, screen);
  // found stays empty when the callback was not called.
  return !found.empty() && SameFaceName(found, name);
}
