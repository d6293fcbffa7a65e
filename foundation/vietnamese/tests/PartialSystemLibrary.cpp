// A keyboard library that lacks StrIUpper; what it has marks its results.
#include <cctype>

#include "platform/modules/ModuleExports.h"

extern "C" {

BYTE VChar(BYTE, BYTE) { return '*'; }

char* StrILower(char* text) {
  for (char* p = text; *p != 0; ++p) *p = char(std::tolower(BYTE(*p)));
  return text;
}
}

MODULE_EXPORT_TABLE(MODULE_EXPORT(VChar, 6), MODULE_EXPORT(StrILower, 12));
