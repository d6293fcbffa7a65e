/*
 * Puts sizes into an object header and reads them back at fixed byte offsets, little-endian;
 * header bytes outside the written fields keep their values.
 */
#include "ui/eqobjects/ObjectHeader.h"

#include "platform/base/ByteOrder.h"

namespace vxeqobjects {

using namespace vxedit;

void WriteObjectHeader(vxhosts::TObjectInfoBytes info, WORD kind, const TObjectSizes& sizes) {
  le::Put16(info.data() + objectinfo::kKindAt, kind);
  // The cast keeps the low 16 bits, so a width of 65537 is stored as 1.
  le::Put16(info.data() + objectinfo::kWidthAt, WORD(sizes.Width));
  le::Put16(info.data() + objectinfo::kHeightAt, WORD(sizes.Above));
  le::Put32(info.data() + objectinfo::kDataSizeAt, sizes.DataSize);
  le::Put16(info.data() + objectinfo::kDescentAt, WORD(sizes.Below));
}

DWORD ObjectDataSize(vxhosts::TObjectInfoBytes info) {
  return le::Get32(info.data() + objectinfo::kDataSizeAt);
}

vxhosts::TObjectInfoBytes RecordHeader(vxhosts::TExObjMessageBytes record) {
  return record.subspan<exobjmessage::kInfoAt, objectinfo::kRecordSize>();
}

}  // namespace vxeqobjects
