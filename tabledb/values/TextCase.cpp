/*
 * Picks the library function for the requested case; VietLower leaves the switch, so the final
 * return covers every remaining value.
 */
#include "tabledb/values/TextCase.h"

#include "foundation/vietnamese/SystemBinding.h"

char* ConvertTextCase(char* Text, TTextCase Case) {
  switch (Case) {
    case TTextCase::WinUpper:
      return SysStrIUpper(Text);
    case TTextCase::WinLower:
      return SysStrILower(Text);
    case TTextCase::VietUpper:
      return SysStrVUpper(Text);
    case TTextCase::VietLower:
      break;
  }
  return SysStrVLower(Text);
}
