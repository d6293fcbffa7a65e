// The export table of the keyboard library; both of its builds share it.
#include "KeyboardHook.h"
#include "ModuleExports.h"
#include "SystemIcons.h"
#include "VietProc.h"

MODULE_EXPORT_TABLE(
    MODULE_EXPORT(SetVietnameseKey, 1),
    MODULE_EXPORT(PlaybackCopy, 2),
    MODULE_EXPORT(LoadSystemIcon, 3),
    MODULE_EXPORT(VUpcase, 4),
    MODULE_EXPORT(VLowcase, 5),
    MODULE_EXPORT(VChar, 6),
    MODULE_EXPORT(IntChar, 7),
    MODULE_EXPORT(StrVLower, 8),
    MODULE_EXPORT(StrVUpper, 9),
    MODULE_EXPORT(ILowCase, 10),
    MODULE_EXPORT(IUpCase, 11),
    MODULE_EXPORT(StrILower, 12),
    MODULE_EXPORT(StrIUpper, 13),
    MODULE_EXPORT(VietUnicode, 14),
    MODULE_EXPORT(SetVietCharOfNumber, 15),
    MODULE_EXPORT(JournalPlaybackProc, 16),
    MODULE_EXPORT(KeyboardProc, 17));
