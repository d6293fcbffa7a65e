// What the text needs of the document's embedded objects: each U+0001 in
// the text names an object by the id in its attribute byte. The object list
// answers through this; the text keeps no objects of its own.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace vxedit {

// A stored object record: the 200-byte header, then its data.
constexpr std::size_t kObjectHeaderSize = 200;
constexpr std::size_t kObjectIdOffset = 2;
constexpr std::size_t kObjectDataSizeOffset = 136;

class TObjectStore {
 public:
  virtual ~TObjectStore() = default;

  // Bytes of the object's stored record; 0 when no object has the id.
  virtual DWORD StoredSize(BYTE id) const = 0;
  // Writes StoredSize(id) bytes.
  virtual void WriteRecord(BYTE id, BYTE* out) const = 0;
  // Takes a stored record in (a paste) under a new id; 0 when no id is free
  // or the record is refused, and then nothing is kept.
  virtual BYTE AdoptRecord(const BYTE* record, std::size_t size) = 0;
  virtual void RemoveById(BYTE id) = 0;
  // After `delta` characters were inserted at the position (negative: that
  // many deleted from it): positions the objects keep follow the text.
  virtual void AdjustForEdit(LONG position, LONG delta) = 0;
};

}  // namespace vxedit
