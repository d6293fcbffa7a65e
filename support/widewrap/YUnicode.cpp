// The wide forwarders: each export calls the layer's wide function of the
// same name, minus the leading Y, with its arguments unchanged.
#include "platform/base/WideStrings.h"
#include "platform/modules/ModuleExports.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace {

// Builds the export table of a module out of function templates, so that no forwarder is written
// by hand. Forwarder takes a layer function as its template argument and deduces the result and
// parameter types from it; FORWARD yields the address of the resulting Call, and the list pairs
// that address with an export name and ordinal. MODULE_EXPORTS then receives the whole list. A
// changed signature in the layer therefore changes the forwarder with it.
template <auto Function>
struct Forwarder;

// This specialization matches a plain function pointer and splits its type: for lstrlenW, Result
// is its return type and Args its single parameter. The primary template has no body, so an
// argument of another form fails to compile.
template <typename Result, typename... Args, Result (*Function)(Args...)>
struct Forwarder<Function> {
  // Returning the call's result directly also works where Result is void.
  static Result Call(Args... args) { return Function(args...); }
};

}  // namespace

#define FORWARD(function) &Forwarder<function>::Call

// The row format is left to the EXPORT macro passed in. Ordinals run from 1 to 39 without a gap,
// and callers may look an export up by number, so a new row takes the next number and existing
// ones stay put.
#define YUNICODE_EXPORTS(EXPORT)                                     \
  EXPORT(YlstrcatW, 1, FORWARD(lstrcatW))                            \
  EXPORT(YlstrcmpW, 2, FORWARD(lstrcmpW))                            \
  EXPORT(YlstrcmpiW, 3, FORWARD(lstrcmpiW))                          \
  EXPORT(YlstrcpyW, 4, FORWARD(lstrcpyW))                            \
  EXPORT(YlstrcpynW, 5, FORWARD(lstrcpynW))                          \
  EXPORT(YlstrlenW, 6, FORWARD(lstrlenW))                            \
  EXPORT(YCharNextW, 7, FORWARD(CharNextW))                          \
  EXPORT(YCharPrevW, 8, FORWARD(CharPrevW))                          \
  EXPORT(YDrawTextW, 9, FORWARD(DrawTextW))                          \
  EXPORT(YDrawTextExW, 10, FORWARD(DrawTextExW))                     \
  EXPORT(YGrayStringW, 11, FORWARD(GrayStringW))                     \
  EXPORT(YTabbedTextOutW, 12, FORWARD(TabbedTextOutW))               \
  EXPORT(YGetTabbedTextExtentW, 13, FORWARD(GetTabbedTextExtentW))   \
  EXPORT(YSetPropW, 14, FORWARD(SetPropW))                           \
  EXPORT(YGetPropW, 15, FORWARD(GetPropW))                           \
  EXPORT(YRemovePropW, 16, FORWARD(RemovePropW))                     \
  EXPORT(YEnumPropsExW, 17, FORWARD(EnumPropsExW))                   \
  EXPORT(YTextOutW, 18, FORWARD(TextOutW))                           \
  EXPORT(YExtTextOutW, 19, FORWARD(ExtTextOutW))                     \
  EXPORT(YSetWindowTextW, 20, FORWARD(SetWindowTextW))               \
  EXPORT(YGetWindowTextW, 21, FORWARD(GetWindowTextW))               \
  EXPORT(YGetWindowTextLengthW, 22, FORWARD(GetWindowTextLengthW))   \
  EXPORT(YGetClassLongW, 23, FORWARD(GetClassLongW))                 \
  EXPORT(YSetClassLongW, 24, FORWARD(SetClassLongW))                 \
  EXPORT(YFindWindowW, 25, FORWARD(FindWindowW))                     \
  EXPORT(YCreateWindowExW, 26, FORWARD(CreateWindowExW))             \
  EXPORT(YCreateWindowW, 27, FORWARD(CreateWindowW))                 \
  EXPORT(YCompareStringW, 28, FORWARD(CompareStringW))               \
  EXPORT(YGetClassInfoW, 29, FORWARD(GetClassInfoW))                 \
  EXPORT(YSendMessageW, 30, FORWARD(SendMessageW))                   \
  EXPORT(YGetGlyphOutlineW, 31, FORWARD(GetGlyphOutlineW))           \
  EXPORT(YGetTextExtentPointW, 32, FORWARD(GetTextExtentPointW))     \
  EXPORT(YGetTextExtentPoint32W, 33, FORWARD(GetTextExtentPoint32W)) \
  EXPORT(YMessageBoxW, 34, FORWARD(MessageBoxW))                     \
  EXPORT(YRegisterClassW, 35, FORWARD(RegisterClassW))               \
  EXPORT(YUnregisterClassW, 36, FORWARD(UnregisterClassW))           \
  EXPORT(YRegisterClassExW, 37, FORWARD(RegisterClassExW))           \
  EXPORT(YGetWindowLongW, 38, FORWARD(GetWindowLongW))               \
  EXPORT(YCallWindowProcW, 39, FORWARD(CallWindowProcW))

MODULE_EXPORTS(YUNICODE_EXPORTS);
