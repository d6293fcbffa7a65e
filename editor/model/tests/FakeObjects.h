// An object list for tests: stored records by id, new ids from 1 up.
#pragma once

#include <cstring>
#include <map>
#include <vector>

#include "editor/model/ObjectStore.h"
#include "platform/base/ByteOrder.h"

namespace vxedit::testing {

// Stands in for the document's object store and keeps whole records, header included.
class FakeObjects final : public TObjectStore {
 public:
  // A record of `dataSize` bytes of `fill` behind the header.
  void Put(BYTE id, std::size_t dataSize, BYTE fill) {
    // The header is zeroed first and resize then adds only the data bytes, so the fill never gets
    // into the header.
    std::vector<BYTE> record(kObjectHeaderSize, 0);
    record.resize(kObjectHeaderSize + dataSize, fill);
    le::Put16(record.data(), 1);
    record[kObjectIdOffset] = id;
    le::Put32(record.data() + kObjectDataSizeOffset, DWORD(dataSize));
    records[id] = record;
  }

  DWORD StoredSize(BYTE id) const override {
    const auto it = records.find(id);
    return it == records.end() ? 0 : DWORD(it->second.size());
  }
  void WriteRecord(BYTE id, BYTE* out) const override {
    // Throws std::out_of_range for an unknown id. The caller provides StoredSize(id) bytes at out.
    const std::vector<BYTE>& record = records.at(id);
    std::memcpy(out, record.data(), record.size());
  }
  // Copies the record under the lowest free id and writes that id over the one it came with, so a
  // pasted object cannot replace a stored one.
  BYTE AdoptRecord(const BYTE* record, std::size_t size) override {
    BYTE id = 1;
    while (records.count(id) != 0) ++id;
    std::vector<BYTE>& kept = records[id];
    kept.assign(record, record + size);
    kept[kObjectIdOffset] = id;
    return id;
  }
  void RemoveById(BYTE id) override { records.erase(id); }
  void AdjustForEdit(LONG, LONG) override {}

  std::map<BYTE, std::vector<BYTE>> records;
};

}  // namespace vxedit::testing
