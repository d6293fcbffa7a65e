// The wide forwarders: each export calls the layer's wide function of the
// same name, minus the leading Y, with its arguments unchanged.
#include "ModuleExports.h"
#include "Text.h"
#include "WideStrings.h"
#include "WinUser.h"

namespace {

template <auto Function>
struct Forwarder;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct Forwarder<Function> {
  static Result Call(Args... args) { return Function(args...); }
};

template <auto Function>
FARPROC Forward() {
  return reinterpret_cast<FARPROC>(&Forwarder<Function>::Call);
}

}  // namespace

MODULE_EXPORT_TABLE(
    ModuleExport{"YlstrcatW", 1, Forward<lstrcatW>()},
    ModuleExport{"YlstrcmpW", 2, Forward<lstrcmpW>()},
    ModuleExport{"YlstrcmpiW", 3, Forward<lstrcmpiW>()},
    ModuleExport{"YlstrcpyW", 4, Forward<lstrcpyW>()},
    ModuleExport{"YlstrcpynW", 5, Forward<lstrcpynW>()},
    ModuleExport{"YlstrlenW", 6, Forward<lstrlenW>()},
    ModuleExport{"YCharNextW", 7, Forward<CharNextW>()},
    ModuleExport{"YCharPrevW", 8, Forward<CharPrevW>()},
    ModuleExport{"YDrawTextW", 9, Forward<DrawTextW>()},
    ModuleExport{"YDrawTextExW", 10, Forward<DrawTextExW>()},
    ModuleExport{"YGrayStringW", 11, Forward<GrayStringW>()},
    ModuleExport{"YTabbedTextOutW", 12, Forward<TabbedTextOutW>()},
    ModuleExport{"YGetTabbedTextExtentW", 13, Forward<GetTabbedTextExtentW>()},
    ModuleExport{"YSetPropW", 14, Forward<SetPropW>()},
    ModuleExport{"YGetPropW", 15, Forward<GetPropW>()},
    ModuleExport{"YRemovePropW", 16, Forward<RemovePropW>()},
    ModuleExport{"YEnumPropsExW", 17, Forward<EnumPropsExW>()},
    ModuleExport{"YTextOutW", 18, Forward<TextOutW>()},
    ModuleExport{"YExtTextOutW", 19, Forward<ExtTextOutW>()},
    ModuleExport{"YSetWindowTextW", 20, Forward<SetWindowTextW>()},
    ModuleExport{"YGetWindowTextW", 21, Forward<GetWindowTextW>()},
    ModuleExport{"YGetWindowTextLengthW", 22, Forward<GetWindowTextLengthW>()},
    ModuleExport{"YGetClassLongW", 23, Forward<GetClassLongW>()},
    ModuleExport{"YSetClassLongW", 24, Forward<SetClassLongW>()},
    ModuleExport{"YFindWindowW", 25, Forward<FindWindowW>()},
    ModuleExport{"YCreateWindowExW", 26, Forward<CreateWindowExW>()},
    ModuleExport{"YCreateWindowW", 27, Forward<CreateWindowW>()},
    ModuleExport{"YCompareStringW", 28, Forward<CompareStringW>()},
    ModuleExport{"YGetClassInfoW", 29, Forward<GetClassInfoW>()},
    ModuleExport{"YSendMessageW", 30, Forward<SendMessageW>()},
    ModuleExport{"YGetGlyphOutlineW", 31, Forward<GetGlyphOutlineW>()},
    ModuleExport{"YGetTextExtentPointW", 32, Forward<GetTextExtentPointW>()},
    ModuleExport{"YGetTextExtentPoint32W", 33, Forward<GetTextExtentPoint32W>()},
    ModuleExport{"YMessageBoxW", 34, Forward<MessageBoxW>()},
    ModuleExport{"YRegisterClassW", 35, Forward<RegisterClassW>()},
    ModuleExport{"YUnregisterClassW", 36, Forward<UnregisterClassW>()},
    ModuleExport{"YRegisterClassExW", 37, Forward<RegisterClassExW>()},
    ModuleExport{"YGetWindowLongW", 38, Forward<GetWindowLongW>()},
    ModuleExport{"YCallWindowProcW", 39, Forward<CallWindowProcW>()});
