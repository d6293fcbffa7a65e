/*
 * Builds little-endian images of table, memo and index files in memory and keeps them in a fresh
 * temporary folder for each test. A table image is made in order: the constructor fixes the
 * offsets, AddRecord appends a zeroed record, the Set calls fill it, and Bytes joins header,
 * descriptors and records. The Set calls write through records_.back(), so AddRecord has to come
 * first.
 */
#include "testsupport/tabledb/TableFixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"

TTableImage::TTableImage(std::vector<TFieldSpec> fields) : fields_(std::move(fields)) {
  for (const TFieldSpec& field : fields_) {
    // recordSize_ starts at 1, since byte 0 of a record is the deleted flag. Fields of widths 10
    // and 4 get offsets 1 and 11, and the record is 15 bytes long.
    offsets_.push_back(recordSize_);
    recordSize_ += field.Width;
  }
}

int TTableImage::OffsetOf(const std::string& field) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].Name == field) return offsets_[i];
  }
  // ADD_FAILURE marks the test as failed but does not leave it, so a value must still be returned;
  // 0 is the flag byte, where no field lies.
  ADD_FAILURE() << "no field " << field;
  return 0;
}

TTableImage& TTableImage::AddRecord() {
  records_.emplace_back(recordSize_, 0);
  return *this;
}

TTableImage& TTableImage::SetString(const std::string& field, const std::string& text) {
  std::memcpy(records_.back().data() + OffsetOf(field), text.data(), text.size());
  return *this;
}

TTableImage& TTableImage::SetInteger(const std::string& field, std::int32_t value) {
  le::Put32(records_.back().data() + OffsetOf(field), static_cast<std::uint32_t>(value));
  return *this;
}

TTableImage& TTableImage::SetBytes(const std::string& field, const TBytes& bytes) {
  std::memcpy(records_.back().data() + OffsetOf(field), bytes.data(), bytes.size());
  return *this;
}

TTableImage& TTableImage::SetDeletedFlag(BYTE flag) {
  records_.back()[0] = flag;
  return *this;
}

TBytes TTableImage::Bytes(bool legacy, std::int32_t countOverride) const {
  TBytes bytes(HeaderSize(), 0);
  if (legacy) {
    // Both signatures are copied with their closing zero: 17 bytes here, or 13 and a 32-bit zero
    // below, so either way the next item starts at 17.
    std::memcpy(bytes.data(), "RL Database File", 17);
  } else {
    std::memcpy(bytes.data(), "Bremwick DBF", 13);
    le::Put32(bytes.data() + 13, 0);
  }
  le::Put16(bytes.data() + 17, 0x5A5A);
  // A negative override means the real count, so 0 can be forced too. The records appended below
  // are the same whatever count is written.
  const std::int32_t count = countOverride >= 0 ? countOverride : static_cast<std::int32_t>(records_.size());
  le::Put32(bytes.data() + 19, static_cast<std::uint32_t>(count));
  le::Put16(bytes.data() + 23, static_cast<std::uint16_t>(HeaderSize()));
  le::Put16(bytes.data() + 25, static_cast<std::uint16_t>(recordSize_));
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    BYTE* desc = bytes.data() + 28 + 18 * i;
    // At most 10 characters are copied, so byte 10 stays zero and ends the name.
    std::memcpy(desc, fields_[i].Name.c_str(), std::min<std::size_t>(fields_[i].Name.size(), 10));
    desc[11] = fields_[i].Type;
    le::Put32(desc + 12, static_cast<std::uint32_t>(offsets_[i]));
    desc[16] = fields_[i].Width;
    desc[17] = fields_[i].Decimals;
  }
  for (const TBytes& record : records_) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

TBytes MemoRefBytes(BYTE kind, std::int32_t start, std::int32_t size) {
  TBytes bytes(10, 0);
  bytes[0] = kind;
  le::Put32(bytes.data() + 2, static_cast<std::uint32_t>(start));
  le::Put32(bytes.data() + 6, static_cast<std::uint32_t>(size));
  return bytes;
}

TBytes MemoBlock(const TBytes& data, std::int32_t next, std::int32_t lengthOverride) {
  TBytes bytes(12, 0);
  bytes.reserve(12 + data.size());
  // The length includes the 12 header bytes: 5 bytes of data give 17.
  const std::int32_t length =
      lengthOverride >= 0 ? lengthOverride : static_cast<std::int32_t>(data.size() + 12);
  le::Put32(bytes.data() + 4, static_cast<std::uint32_t>(length));
  le::Put32(bytes.data() + 8, static_cast<std::uint32_t>(next));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

TBytes IndexBytes(const std::string& keyField, const std::vector<std::int32_t>& entries) {
  TBytes bytes(15 + 4 * entries.size(), 0);
  std::memcpy(bytes.data(), keyField.c_str(), std::min<std::size_t>(keyField.size(), 10));
  le::Put32(bytes.data() + 11, static_cast<std::uint32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i)
    le::Put32(bytes.data() + 15 + 4 * i, static_cast<std::uint32_t>(entries[i]));
  return bytes;
}

TBytes TextBytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

void TTableFolder::SetUp() {
  // mkdtemp replaces the X's in place, hence the writable string.
  std::string pattern = root_ + "/tabledb-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void TTableFolder::TearDown() { std::filesystem::remove_all(folder_); }

std::string TTableFolder::Write(const std::string& name, const TBytes& bytes) const {
  WriteFileBytes(PathOf(name), bytes.data(), bytes.size());
  return PathOf(name);
}

TBytes TTableFolder::Read(const std::string& name) const {
  return ReadFileBytes(PathOf(name), kMaxFileBytes).value_or(TBytes{});
}
