/*
 * Answers questions about the display and keeps the program-wide cursor, the font face list and
 * the list of forms. Cursor lookups try the registered handles first and then the system's own.
 * TForm, as a friend, adds and removes itself and sets the active form; the pointers held here do
 * not own the forms.
 */
#include "platform/vcl/forms/Screen.h"

#include <algorithm>

#include "platform/text/Text.h"
#include "platform/vcl/core/List.h"
#include "platform/windows/WinUser.h"

namespace {

LPCWSTR StandardCursorName(TCursor cursor) {
  switch (cursor) {
    case crArrow:
      return IDC_ARROW;
    case crCross:
      return IDC_CROSS;
    case crIBeam:
      return IDC_IBEAM;
    case crSizeNESW:
      return IDC_SIZENESW;
    case crSizeNS:
      return IDC_SIZENS;
    case crSizeNWSE:
      return IDC_SIZENWSE;
    case crSizeWE:
      return IDC_SIZEWE;
    case crUpArrow:
      return IDC_UPARROW;
    case crHourGlass:
    case crSQLWait:
      return IDC_WAIT;
    case crNo:
    case crNoDrop:
      return IDC_NO;
    case crAppStart:
      return IDC_APPSTARTING;
    case crHelp:
      return IDC_HELP;
    case crHandPoint:
      return IDC_HAND;
    case crSizeAll:
      return IDC_SIZEALL;
    // Numbers without a case, such as crDefault and crDrag, end up here.
    default:
      return IDC_ARROW;
  }
}

// Face names reach the 8-bit side unit by unit; units beyond a byte as '?'.
int AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  std::string name;
  for (const WCHAR* p = font->lfFaceName; *p != 0 && p < font->lfFaceName + LF_FACESIZE; ++p)
    name += *p <= 0xFF ? char(*p) : '?';
  auto fonts = reinterpret_cast<TStringList*>(data);
  // Windows reports a face once for each character set it supports, hence the duplicate check. A
  // leading '@' marks the vertical variant of a face.
  if (!name.empty() && name[0] != '@' && fonts->IndexOf(name) < 0) fonts->Add(name);
  // Nonzero keeps the enumeration going.
  return 1;
}

}  // namespace

TScreen* Screen = new TScreen(nullptr);

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() = default;

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

HCURSOR TScreen::Cursors(TCursor index) const {
  auto found = cursors_.find(index);
  // Registered handles win, so even crArrow or crNone can be replaced.
  if (found != cursors_.end()) return found->second;
  if (index == crNone) return 0;
  return LoadCursorW(0, StandardCursorName(index));
}

void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
  if (index == crDefault) return;
  // A zero handle removes the entry, which brings the system cursor back for a standard number.
  // Handles are not destroyed here.
  if (cursor == 0) {
    cursors_.erase(index);
  } else {
    cursors_[index] = cursor;
  }
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  if (cursor != crDefault) {
    ::SetCursor(Cursors(cursor));
    return;
  }
  // Let the window under the mouse choose again.
  POINT point;
  GetCursorPos(&point);
  // Putting the mouse where it already is makes Windows ask the window below for its cursor.
  SetCursorPos(point.x, point.y);
}

TStrings* TScreen::Fonts() {
  if (fonts_) return fonts_.get();
  fonts_ = std::make_unique<TStringList>();
  LOGFONTW filter;
  filter.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(0);
  EnumFontFamiliesExW(dc, &filter, AddFace, LPARAM(fonts_.get()), 0);
  ReleaseDC(0, dc);
  fonts_->SetSorted(true);
  return fonts_.get();
}

TForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) RaiseListIndexError(index);
  return forms_[std::size_t(index)];
}

bool TScreen::HasForm(const TForm* form) const {
  return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void TScreen::AddForm(TForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TForm* form) {
  // The active form is cleared along with the list entry, so ActiveControl does not follow a
  // pointer to a removed form.
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (activeForm_ == form) activeForm_ = nullptr;
}
