/*
 * Forwards calls to a library loaded at run time, with a fallback for when it cannot be reached.
 * One SystemLibrary object holds the module handle and the export pointers; each wrapper fetches
 * its pointer through Bound, which tries to bind when the pointer is null, and then either calls
 * it or takes the fallback. Binding is attempted once at start, so wrappers normally find their
 * pointers set.
 */
#include "foundation/vietnamese/SystemBinding.h"

#include "platform/modules/Modules.h"

namespace {

using FlagProc = void (*)(DWORD);
using WindowProc = void (*)(HWND);
using IconProc = HICON (*)(const char*);
using CharProc = BYTE (*)(BYTE);
using ComposeProc = BYTE (*)(BYTE, BYTE);
using StringProc = char* (*)(char*);
using UnicodeProc = WCHAR (*)(BYTE);
using TableProc = void (*)(DWORD, const char*, const char*);

// The library handle and one pointer per export, each null until bound.
struct SystemLibrary {
  HMODULE module = 0;
  FlagProc SetVietnameseKey = nullptr;
  WindowProc PlaybackCopy = nullptr;
  IconProc LoadSystemIcon = nullptr;
  CharProc VUpcase = nullptr;
  CharProc VLowcase = nullptr;
  ComposeProc VChar = nullptr;
  ComposeProc IntChar = nullptr;
  StringProc StrVLower = nullptr;
  StringProc StrVUpper = nullptr;
  CharProc ILowCase = nullptr;
  CharProc IUpCase = nullptr;
  StringProc StrILower = nullptr;
  StringProc StrIUpper = nullptr;
  UnicodeProc VietUnicode = nullptr;
  TableProc SetVietCharOfNumber = nullptr;

  ~SystemLibrary() {
    if (module != 0) FreeLibrary(module);
  }
};

// A local static is built on first use, so a call made while other units are still initialising
// finds it ready.
SystemLibrary& Library() {
  static SystemLibrary library;
  return library;
}

template <typename Proc>
void Bind(HMODULE module, const char* name, Proc& proc) {
  // The cast is unchecked: the field's type must match the export's real signature, or the call
  // through it is undefined.
  proc = reinterpret_cast<Proc>(GetProcAddress(module, name));
}

template <typename Proc>
Proc Bound(Proc SystemLibrary::*proc) {
  // A failed load leaves the module at 0, so the next call tries again. Once the library is
  // loaded, binding returns at once and an absent export stays null.
  if (Library().*proc == nullptr) BindSystemLibrary();
  return Library().*proc;
}

// The unit binds the library when it starts.
const bool kBoundAtStart = (BindSystemLibrary(), true);

}  // namespace

void BindSystemLibrary() {
  SystemLibrary& library = Library();
  if (library.module != 0) return;
  const HMODULE module = LoadLibraryA(ProgramFolderPath(kSystemLibraryFile).c_str());
  if (module == 0) return;
  library.module = module;
  Bind(module, "SetVietnameseKey", library.SetVietnameseKey);
  Bind(module, "PlaybackCopy", library.PlaybackCopy);
  Bind(module, "LoadSystemIcon", library.LoadSystemIcon);
  Bind(module, "VUpcase", library.VUpcase);
  Bind(module, "VLowcase", library.VLowcase);
  Bind(module, "VChar", library.VChar);
  Bind(module, "IntChar", library.IntChar);
  Bind(module, "StrVLower", library.StrVLower);
  Bind(module, "StrVUpper", library.StrVUpper);
  Bind(module, "ILowCase", library.ILowCase);
  Bind(module, "IUpCase", library.IUpCase);
  Bind(module, "StrILower", library.StrILower);
  Bind(module, "StrIUpper", library.StrIUpper);
  Bind(module, "VietUnicode", library.VietUnicode);
  Bind(module, "SetVietCharOfNumber", library.SetVietCharOfNumber);
}

void SysSetVietnameseKey(BOOL enable) {
  // Only the low byte is passed on, so 256 arrives as 0.
  if (FlagProc proc = Bound(&SystemLibrary::SetVietnameseKey)) proc(DWORD(enable) & 0xFF);
}

BYTE SysVChar(BYTE key, BYTE c) {
  ComposeProc proc = Bound(&SystemLibrary::VChar);
  // The two paths differ for a digit that does not apply: the library's VChar gives 0, the
  // fallback gives `c`.
  return proc != nullptr ? proc(key, c) : c;
}

BYTE SysIntChar(BYTE key, BYTE c) {
  ComposeProc proc = Bound(&SystemLibrary::IntChar);
  return proc != nullptr ? proc(key, c) : c;
}

WCHAR SysVietUnicode(BYTE c) {
  UnicodeProc proc = Bound(&SystemLibrary::VietUnicode);
  // Bound, the byte 0x5F becomes U+00C1; unbound, it stays U+005F.
  return proc != nullptr ? proc(c) : WCHAR(c);
}

namespace {

char* ConvertText(StringProc SystemLibrary::*export_, char* text) {
  StringProc proc = Bound(export_);
  return proc != nullptr ? proc(text) : text;
}

}  // namespace

char* SysStrVLower(char* text) { return ConvertText(&SystemLibrary::StrVLower, text); }
char* SysStrVUpper(char* text) { return ConvertText(&SystemLibrary::StrVUpper, text); }
char* SysStrILower(char* text) { return ConvertText(&SystemLibrary::StrILower, text); }
char* SysStrIUpper(char* text) { return ConvertText(&SystemLibrary::StrIUpper, text); }
