/*
 * Assembles WMF and EMF images in memory from little-endian fields. Both writers turn each record
 * into bytes with a local Params, pad it to the format's unit and append it to records_. Sizes and
 * counts in a file header depend on the finished records, so the header is built only when Bytes
 * is called; that call changes nothing, and more records may follow it. PackedDib24 uses the same
 * field writer for a bitmap.
 */
#include "testsupport/platform/MetafileWriter.h"

#include "platform/base/ByteOrder.h"

// Keeps the low 16 bits, so -1 becomes FF FF and negative coordinates pass through unchanged.
Params& Params::U16(int value) {
  bytes_.push_back(BYTE(value));
  bytes_.push_back(BYTE(value >> 8));
  return *this;
}

// The 64-bit argument lets unsigned DWORDs and negative LONGs through alike; the low 32 bits are
// written, so -10 gives F6 FF FF FF.
Params& Params::U32(std::int64_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(BYTE(value >> shift));
  return *this;
}

Params& Params::Bytes(const std::vector<BYTE>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

Params& Params::Text(const char* text, std::size_t count) {
  bytes_.insert(bytes_.end(), text, text + count);
  return *this;
}

WmfWriter& WmfWriter::Words(WORD function, std::initializer_list<int> words) {
  Params params;
  for (const int w : words) params.U16(w);
  return Record(function, params);
}

WmfWriter& WmfWriter::Record(WORD function, const Params& params) {
  Params record;
  // The size counts 16-bit words and includes the size and function fields themselves: 5 parameter
  // bytes give 3 + 3 = 6 words, and the zero added below fills the twelfth byte.
  record.U32(3 + (params.Data().size() + 1) / 2).U16(function).Bytes(params.Data());
  if (params.Data().size() % 2 != 0) record.Bytes({0});
  records_.insert(records_.end(), record.Data().begin(), record.Data().end());
  return *this;
}

std::vector<BYTE> WmfWriter::Bytes(WORD objects) const {
  // 9 words of header and 3 of end record frame the records; one 6-word record makes 18.
  const std::size_t words = 9 + records_.size() / 2 + 3;
  Params header;
  header.U16(1).U16(9).U16(0x300).U32(std::int64_t(words)).U16(objects).U32(0).U16(0);
  std::vector<BYTE> bytes = header.Data();
  bytes.insert(bytes.end(), records_.begin(), records_.end());
  const BYTE end[] = {3, 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), end, end + 6);
  return bytes;
}

EmfWriter& EmfWriter::Fields(DWORD type, std::initializer_list<std::int64_t> fields) {
  Params params;
  for (const std::int64_t f : fields) params.U32(f);
  return Record(type, params);
}

EmfWriter& EmfWriter::Record(DWORD type, const Params& params) {
  Params record;
  // EMF records are sized in bytes and aligned to 4: 5 parameter bytes are padded to 8, for a
  // record size of 16.
  const std::size_t padded = (params.Data().size() + 3) / 4 * 4;
  record.U32(type).U32(std::int64_t(8 + padded)).Bytes(params.Data());
  record.Bytes(std::vector<BYTE>(padded - params.Data().size(), 0));
  records_.insert(records_.end(), record.Data().begin(), record.Data().end());
  ++count_;
  return *this;
}

std::vector<BYTE> EmfWriter::Bytes(const RECT& frame, WORD handles) const {
  // 88 bytes of header, then the records, then the 20-byte end record.
  const std::size_t total = 88 + records_.size() + 20;
  // A reference device of 96 pixels an inch: 960 pixels on 254 mm.
  Params header;
  header.U32(1).U32(88);
  // The frame is in 0.01 mm and an inch is 2540 of those, so a right edge of 1270 gives 48 pixels.
  header.U32(0).U32(0).U32(frame.right * 96 / 2540).U32(frame.bottom * 96 / 2540);
  header.U32(frame.left).U32(frame.top).U32(frame.right).U32(frame.bottom);
  // The record count includes the header and the end record, hence the 2 added.
  header.U32(0x464D4520).U32(0x10000).U32(std::int64_t(total)).U32(count_ + 2).U16(handles).U16(0);
  header.U32(0).U32(0).U32(0).U32(960).U32(960).U32(254).U32(254);
  std::vector<BYTE> bytes = header.Data();
  bytes.insert(bytes.end(), records_.begin(), records_.end());
  Params end;
  end.U32(14).U32(20).U32(0).U32(16).U32(20);
  bytes.insert(bytes.end(), end.Data().begin(), end.Data().end());
  return bytes;
}

// Needs at least one row, and each row at least as long as the first, which sets the width.
std::vector<BYTE> PackedDib24(const std::vector<std::vector<COLORREF>>& rows) {
  const int height = int(rows.size());
  const int width = int(rows.front().size());
  // DIB rows are aligned to 4 bytes: 3 pixels take 9 bytes and a stride of 12.
  const int stride = (width * 3 + 3) / 4 * 4;
  Params dib;
  dib.U32(40).U32(width).U32(height).U16(1).U16(24).U32(0).U32(stride * height).U32(0).U32(0).U32(0).U32(0);
  // A positive height in the header means the bottom row comes first, so the rows are written in
  // reverse.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<BYTE> row(std::size_t(stride), 0);
    for (int x = 0; x < width; ++x) {
      const COLORREF c = rows[std::size_t(y)][std::size_t(x)];
      row[std::size_t(x) * 3] = GetBValue(c);
      row[std::size_t(x) * 3 + 1] = GetGValue(c);
      row[std::size_t(x) * 3 + 2] = GetRValue(c);
    }
    dib.Bytes(row);
  }
  return dib.Data();
}
