#include "foundation/widetext/UnicodeFunctions.h"

#include "foundation/widetext/NumberText.h"

// Bound from the start, so that no caller meets an unbound variable.
decltype(&lstrcmpW) UlstrcmpW = lstrcmpW;
decltype(&lstrcmpiW) UlstrcmpiW = lstrcmpiW;
decltype(&lstrcpynW) UlstrcpynW = lstrcpynW;
decltype(&lstrcpyW) UlstrcpyW = lstrcpyW;
decltype(&lstrcatW) UlstrcatW = lstrcatW;
decltype(&lstrlenW) UlstrlenW = lstrlenW;
decltype(&CompareStringW) UCompareStringW = CompareStringW;
decltype(&SendMessageW) USendMessageW = SendMessageW;
decltype(&GetClassInfoW) UGetClassInfoW = GetClassInfoW;
decltype(&CreateWindowW) UCreateWindowW = CreateWindowW;
decltype(&CreateWindowExW) UCreateWindowExW = CreateWindowExW;
decltype(&SetWindowTextW) USetWindowTextW = SetWindowTextW;
decltype(&GetWindowTextW) UGetWindowTextW = GetWindowTextW;
decltype(&GetWindowTextLengthW) UGetWindowTextLengthW = GetWindowTextLengthW;
decltype(&CharNextW) UCharNextW = CharNextW;
decltype(&CharPrevW) UCharPrevW = CharPrevW;
decltype(&SetPropW) USetPropW = SetPropW;
decltype(&GetPropW) UGetPropW = GetPropW;
decltype(&RemovePropW) URemovePropW = RemovePropW;
decltype(&EnumPropsExW) UEnumPropsExW = EnumPropsExW;
decltype(&GetClassLongW) UGetClassLongW = GetClassLongW;
decltype(&SetClassLongW) USetClassLongW = SetClassLongW;
decltype(&FindWindowW) UFindWindowW = FindWindowW;
decltype(&MessageBoxW) UMessageBoxW = MessageBoxW;
decltype(&RegisterClassW) URegisterClassW = RegisterClassW;
decltype(&UnregisterClassW) UUnregisterClassW = UnregisterClassW;
decltype(&RegisterClassExW) URegisterClassExW = RegisterClassExW;
decltype(&GetWindowLongW) UGetWindowLongW = GetWindowLongW;
decltype(&CallWindowProcW) UCallWindowProcW = CallWindowProcW;
decltype(&GetTextExtentPointW) UGetTextExtentPointW = GetTextExtentPointW;
decltype(&GetTextExtentPoint32W) UGetTextExtentPoint32W = GetTextExtentPoint32W;
decltype(&TextOutW) UTextOutW = TextOutW;
decltype(&ExtTextOutW) UExtTextOutW = ExtTextOutW;
decltype(&DrawTextW) UDrawTextW = DrawTextW;
decltype(&DrawTextExW) UDrawTextExW = DrawTextExW;
decltype(&GrayStringW) UGrayStringW = GrayStringW;
decltype(&TabbedTextOutW) UTabbedTextOutW = TabbedTextOutW;
decltype(&GetTabbedTextExtentW) UGetTabbedTextExtentW = GetTabbedTextExtentW;
decltype(&GetGlyphOutlineW) UGetGlyphOutlineW = GetGlyphOutlineW;

void InitUnicodeFunctions() {
  UlstrcmpW = lstrcmpW;
  UlstrcmpiW = lstrcmpiW;
  UlstrcpynW = lstrcpynW;
  UlstrcpyW = lstrcpyW;
  UlstrcatW = lstrcatW;
  UlstrlenW = lstrlenW;
  UCompareStringW = CompareStringW;
  USendMessageW = SendMessageW;
  UGetClassInfoW = GetClassInfoW;
  UCreateWindowW = CreateWindowW;
  UCreateWindowExW = CreateWindowExW;
  USetWindowTextW = SetWindowTextW;
  UGetWindowTextW = GetWindowTextW;
  UGetWindowTextLengthW = GetWindowTextLengthW;
  UCharNextW = CharNextW;
  UCharPrevW = CharPrevW;
  USetPropW = SetPropW;
  UGetPropW = GetPropW;
  URemovePropW = RemovePropW;
  UEnumPropsExW = EnumPropsExW;
  UGetClassLongW = GetClassLongW;
  USetClassLongW = SetClassLongW;
  UFindWindowW = FindWindowW;
  UMessageBoxW = MessageBoxW;
  URegisterClassW = RegisterClassW;
  UUnregisterClassW = UnregisterClassW;
  URegisterClassExW = RegisterClassExW;
  UGetWindowLongW = GetWindowLongW;
  UCallWindowProcW = CallWindowProcW;
  UGetTextExtentPointW = GetTextExtentPointW;
  UGetTextExtentPoint32W = GetTextExtentPoint32W;
  UTextOutW = TextOutW;
  UExtTextOutW = ExtTextOutW;
  UDrawTextW = DrawTextW;
  UDrawTextExW = DrawTextExW;
  UGrayStringW = GrayStringW;
  UTabbedTextOutW = TabbedTextOutW;
  UGetTabbedTextExtentW = GetTabbedTextExtentW;
  UGetGlyphOutlineW = GetGlyphOutlineW;
}

namespace {

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

void IntToWideStr(std::int32_t value, std::u16string& text) { text = Widen(std::to_string(value)); }

void CurrToWideStr(WORD digits, bool useFormat, std::u16string& text, std::int64_t value) {
  std::string narrow;
  CurrToFormattedStr(digits, useFormat, narrow, value);
  text = Widen(narrow);
}

void EntityStrToWide(const std::string& source, std::u16string& text) {
  text.clear();
  const std::size_t n = source.size();
  for (std::size_t p = 0; p < n;) {
    // "&#" without a digit after it is ordinary text.
    if (p + 2 < n && source[p] == '&' && source[p + 1] == '#' && source[p + 2] >= '0' && source[p + 2] <= '9') {
      p += 2;
      unsigned value = 0;
      while (p < n && source[p] >= '0' && source[p] <= '9') value = value * 10 + unsigned(source[p++] - '0');
      text += char16_t(value & 0xFFFF);
    } else {
      text += char16_t(static_cast<unsigned char>(source[p++]));
    }
  }
}
