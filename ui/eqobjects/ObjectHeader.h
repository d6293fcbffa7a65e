// The fields of the editor's 200-byte object header that the equation
// objects fill: kind, width, height above and below the base line, and the
// size of the stored data.
#pragma once

#include "ui/edithost/ExternalObjects.h"

namespace vxeqobjects {

inline constexpr WORD kEquationKind = 257;
inline constexpr WORD EXOBJ_KIND_EQLIST = 258;

struct TObjectSizes {
  int Width = 0;
  int Above = 0;
  int Below = 0;
  DWORD DataSize = 0;
};

void WriteObjectHeader(vxhosts::TObjectInfoBytes info, WORD kind, const TObjectSizes& sizes);
DWORD ObjectDataSize(vxhosts::TObjectInfoBytes info);
// The header inside a modify or create record.
vxhosts::TObjectInfoBytes RecordHeader(vxhosts::TExObjMessageBytes record);

}  // namespace vxeqobjects
