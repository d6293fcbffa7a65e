// Table, memo and index files for the tests, built byte by byte from the
// file layouts (so the reader is checked against the format, not against the
// engine's own writer), in a folder of their own that goes with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

using TBytes = std::vector<BYTE>;

struct TFieldSpec {
  std::string Name;
  BYTE Type = 0;
  BYTE Width = 0;
  BYTE Decimals = 0;
};

// The image of a table file: header, descriptors (offsets from 1 on, in the
// order given) and records.
class TTableImage final {
 public:
  explicit TTableImage(std::vector<TFieldSpec> fields);

  // A blank record is appended; the Set functions write into the last one.
  TTableImage& AddRecord();
  TTableImage& SetString(const std::string& field, const std::string& text);
  TTableImage& SetInteger(const std::string& field, std::int32_t value);
  TTableImage& SetBytes(const std::string& field, const TBytes& bytes);
  TTableImage& SetDeletedFlag(BYTE flag);

  int RecordSize() const { return recordSize_; }
  int HeaderSize() const { return 28 + 18 * static_cast<int>(fields_.size()); }
  int OffsetOf(const std::string& field) const;
  // The count written into the header (the real count unless overridden).
  TBytes Bytes(bool legacy = false, std::int32_t countOverride = -1) const;

 private:
  std::vector<TFieldSpec> fields_;
  std::vector<int> offsets_;
  int recordSize_ = 1;
  std::vector<TBytes> records_;
};

// A memo reference (kind, start, size) as the 10 bytes of a memo field.
TBytes MemoRefBytes(BYTE kind, std::int32_t start, std::int32_t size);
// One memo block: 4 unread bytes, length (data + 12), next, data.
TBytes MemoBlock(const TBytes& data, std::int32_t next, std::int32_t lengthOverride = -1);
TBytes IndexBytes(const std::string& keyField, const std::vector<std::int32_t>& entries);
TBytes TextBytes(const std::string& text);

class TTableFolder : public ::testing::Test {
 protected:
  // The folder is made in Root.
  explicit TTableFolder(std::string Root = "/tmp") : root_(std::move(Root)) {}
  void SetUp() override;
  void TearDown() override;

  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  std::string Write(const std::string& name, const TBytes& bytes) const;
  TBytes Read(const std::string& name) const;

 private:
  std::string root_;
  std::string folder_;
};
