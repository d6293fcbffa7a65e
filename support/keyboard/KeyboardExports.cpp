// The export table of the keyboard library; both of its builds share it.
#include "foundation/vietnamese/VietProc.h"
#include "platform/modules/ModuleExports.h"
#include "support/keyboard/KeyboardHook.h"
#include "support/keyboard/SystemIcons.h"

// Each entry gives the exported name, its ordinal and the function's address. Callers may bind by
// number alone, so an ordinal stays with its name, and a new export takes the next free one, 18.
// The library's tests repeat the count and the pairs and have to change with this list.
#define KEYBOARD_EXPORTS(EXPORT)                        \
  EXPORT(SetVietnameseKey, 1, &SetVietnameseKey)        \
  EXPORT(PlaybackCopy, 2, &PlaybackCopy)                \
  EXPORT(LoadSystemIcon, 3, &LoadSystemIcon)            \
  EXPORT(VUpcase, 4, &VUpcase)                          \
  EXPORT(VLowcase, 5, &VLowcase)                        \
  EXPORT(VChar, 6, &VChar)                              \
  EXPORT(IntChar, 7, &IntChar)                          \
  EXPORT(StrVLower, 8, &StrVLower)                      \
  EXPORT(StrVUpper, 9, &StrVUpper)                      \
  EXPORT(ILowCase, 10, &ILowCase)                       \
  EXPORT(IUpCase, 11, &IUpCase)                         \
  EXPORT(StrILower, 12, &StrILower)                     \
  EXPORT(StrIUpper, 13, &StrIUpper)                     \
  EXPORT(VietUnicode, 14, &VietUnicode)                 \
  EXPORT(SetVietCharOfNumber, 15, &SetVietCharOfNumber) \
  EXPORT(JournalPlaybackProc, 16, &JournalPlaybackProc) \
  EXPORT(KeyboardProc, 17, &KeyboardProc)

// The list takes EXPORT as a parameter, so it does not depend on how the table is laid out.
MODULE_EXPORTS(KEYBOARD_EXPORTS);
