/*
 * Turns a row of equation items into bytes and back, in a stream form, a buffer form and a whole
 * file. The writer and reader here supply the encodings of numbers, bytes, texts and versions,
 * while the shared list code decides the order of the fields and calls back into them. Loading
 * decodes the font record before the list touches the row, and sets the font after the list,
 * because reading a list resets the row. A reader that stops throws, which the entry points turn
 * into false, leaving the reason in the refusal state.
 */
#include "equations/forms/EqByteForms.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "equations/forms/EqItemLists.h"
#include "equations/model/EqAnsi.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileBytes.h"

namespace vxeq {

namespace {

void PutI32(EqBytes& out, std::int32_t value) {
  const auto bits = std::uint32_t(value);
  // The low byte goes first, so EQ_BUFFER_MARK, 0x00022710, is written as 10 27 02 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(bits >> shift));
}

void PutI16(EqBytes& out, std::int16_t value) {
  out.push_back(std::uint8_t(std::uint16_t(value)));
  out.push_back(std::uint8_t(std::uint16_t(value) >> 8));
}

// The stream form keeps each item's version word and a text's NUL; the
// buffer form writes its mark in place of the version and no NUL.
class ByteWriter final : public EqListWriter {
 public:
  ByteWriter(EqForm form, EqBytes& out) : form_(form), out_(out) {}

  void Byte(std::uint8_t& value) override { out_.push_back(value); }
  void Text(char16_t* text) override {
    const int length = UlstrlenW(text);
    const bool stream = form_ == EqForm::Stream;
    // The stream counts bytes with the NUL and the buffer counts characters without it: "ab" is
    // written as 6 and six bytes, or as 2 and four bytes.
    PutI32(out_, stream ? 2 * (length + 1) : length);
    for (int i = 0; i < length + (stream ? 1 : 0); ++i) {
      out_.push_back(std::uint8_t(text[i]));
      out_.push_back(std::uint8_t(text[i] >> 8));
    }
  }

 private:
  void PutNumber(std::int32_t value) override { PutI32(out_, value); }
  void PutVersion(TEquationItem& item) override {
    if (form_ == EqForm::Stream) {
      PutI32(out_, item.Version);
      return;
    }
    PutI32(out_, EQ_BUFFER_MARK);
    // Saving in buffer form changes the item itself: it takes the version that the mark will give
    // it when read back.
    item.Version = EQ_VERSION;
  }

  EqForm form_;
  EqBytes& out_;
};

// A data that ends before a field ends the list there.
using TEqCursor = TByteCursor<EEqFormat, TEqReadGuard::Ended>;

class ByteReader final : public EqListReader {
 public:
  // A start past the end is clamped to the end, so the first read finds no data and stops as
  // Ended.
  ByteReader(EqForm form, std::span<const std::uint8_t> data, std::size_t pos)
      : EqListReader(form), form_(form), in_(data.data(), data.size(), std::min(pos, data.size())) {}

  std::size_t Position() const { return in_.Position(); }

  void Byte(std::uint8_t& value) override { value = in_.U8(); }

  void Text(char16_t* text) override {
    std::int32_t count = 0;
    Int(count);
    if (form_ == EqForm::Buffer && version_ == EQ_VERSION_1) return TakeAnsi(text, count);
    // Doubling in 64 bits keeps a large character count from overflowing. A negative count turns
    // into a huge size here, so the sign test must come before Need.
    const std::size_t bytes =
        std::size_t(form_ == EqForm::Stream ? std::int64_t(count) : 2 * std::int64_t(count));
    if (count < 0) Fail(TEqReadGuard::TextLength);
    in_.Need(bytes, TEqReadGuard::TextLength);
    const std::uint8_t* units = in_.Bytes(bytes);
    const std::size_t chars = bytes / 2;
    std::size_t n = 0;
    // The whole field is already consumed, so a text cut at kMaxStoredText or at an early NUL
    // leaves the cursor at the next field. The caller's array needs room for kMaxStoredText + 1
    // units.
    for (; n < chars && n < std::size_t(kMaxStoredText); ++n) {
      text[n] = char16_t(units[2 * n] | units[2 * n + 1] << 8);
      if (text[n] == 0) break;
    }
    text[n] = 0;
  }

 private:
  std::int32_t TakeNumber() override { return in_.I32(); }

  // Looks ahead on a copy of the cursor and keeps the copy when the word is the mark. Otherwise
  // the word stays unread, since in an old buffer it already belongs to the item's rows or fields.
  // With under 4 bytes left the look-ahead is skipped, so it cannot throw.
  void TakeVersion(TEquationItem& item) override {
    if (form_ == EqForm::Stream) {
      Int(item.Version);
    } else if (TEqCursor ahead = in_; in_.Left() >= 4 && ahead.I32() == EQ_BUFFER_MARK) {
      in_ = ahead;
      item.Version = EQ_VERSION;
    } else {
      item.Version = EQ_VERSION_1;
    }
    version_ = item.Version;
  }

  // A list takes at least its 4-byte count, so 10 bytes left can hold 2 lists at most.
  std::size_t ListsLeft() const override { return in_.Left() / 4; }

  // An old buffer's text: ByteCount bytes of ANSI with a NUL.
  void TakeAnsi(char16_t* text, std::int32_t count) {
    if (count < 0) Fail(TEqReadGuard::TextLength);
    in_.Need(std::size_t(count), TEqReadGuard::TextLength);
    const auto* ansi = reinterpret_cast<const char*>(in_.Bytes(std::size_t(count)));
    AnsiToWide(std::string_view(ansi, std::size_t(count)), text, kMaxStoredText);
  }

  EqForm form_;
  TEqCursor in_;
  std::int32_t version_ = 0;
};

bool ReadBytes(EqForm form, TEquation& row, std::span<const std::uint8_t> data, std::size_t& pos) {
  TRefusal<TEqReadGuard>::Clear();
  ByteReader reader(form, data, pos);
  const bool read = RefusedAsFalse<TEqReadGuard>([&] {
    reader.ReadList(row);
    return true;
  });
  pos = reader.Position();
  row.SetOwner(nullptr);
  return read;
}

// The font record of a ".eqf" file, once its header has been checked
// against the file. The record's size is its whole 32-bit field: the row
// takes it through SetFontID, which stores it as it is.
TEqFontID ReadFileHead(std::span<const std::uint8_t> file) {
  using enum TEqReadGuard;
  TEqCursor in(file.data(), file.size());
  // One byte beyond the 26 of the header is required, so a bare header is refused before its
  // signature is looked at.
  in.Need(kEqFileHeaderSize + 1, FileSize);
  if (std::memcmp(in.Bytes(sizeof kEqFileSignature), kEqFileSignature, sizeof kEqFileSignature) != 0)
    throw EEqFormat("no equation signature", Signature);
  in.Skip(4 + 2);  // the version and the count, which the list holds again
  if (in.U32() != file.size()) throw EEqFormat("a stored size other than the file's", StoredSize);
  in.Skip(4);  // reserved
  return ReadFontRecord(file.data() + in.Position(), in.Left());
}

}  // namespace

void WriteToStream(TEquation& row, EqBytes& out) { ByteWriter(EqForm::Stream, out).WriteList(row); }

void WriteToBuffer(TEquation& row, EqBytes& out) { ByteWriter(EqForm::Buffer, out).WriteList(row); }

bool ReadFromStream(TEquation& row, std::span<const std::uint8_t> data, std::size_t& pos) {
  return ReadBytes(EqForm::Stream, row, data, pos);
}

bool ReadFromBuffer(TEquation& row, std::span<const std::uint8_t> data, std::size_t& pos) {
  return ReadBytes(EqForm::Buffer, row, data, pos);
}

EqBytes SaveToBuffer(TEquation& row) {
  const auto font = EncodeFontRecord(row.FontID());
  EqBytes out(font.begin(), font.end());
  WriteToBuffer(row, out);
  return out;
}

// The list is read into the row itself, so that a list that stops leaves
// the items read whole.
bool LoadFromBuffer(TEquation& row, std::span<const std::uint8_t> data) {
  TRefusal<TEqReadGuard>::Clear();
  return RefusedAsFalse<TEqReadGuard>([&] {
    const TEqFontID font = ReadFontRecord(data.data(), data.size());
    std::size_t pos = kFontRecordSize;
    const bool read = ReadFromBuffer(row, data, pos);
    // Set after the list, even one that stopped, because ReadList puts the row back to a new one
    // first.
    row.SetFontID(font);
    return read;
  });
}

EqBytes EquationFileBytes(TEquation& row) {
  EqBytes out(std::begin(kEqFileSignature), std::end(kEqFileSignature));
  PutI32(out, EQ_VERSION);
  // The header keeps the low 16 bits of the count; ReadFileHead skips them and the list carries
  // the full number.
  PutI16(out, std::int16_t(row.GetCount()));
  // ReadFileHead compares this with the file's real length: an empty row gives 140 + 26 = 166.
  PutI32(out, row.GetStoredSize() + std::int32_t(kEqFileHeaderSize));
  PutI32(out, 0);
  const auto font = EncodeFontRecord(row.FontID());
  out.insert(out.end(), font.begin(), font.end());
  WriteToStream(row, out);
  return out;
}

bool SaveToFile(TEquation& row, const std::string& path) {
  const EqBytes bytes = EquationFileBytes(row);
  return WriteFileBytes(path, bytes.data(), bytes.size());
}

bool LoadFromFileBytes(TEquation& row, std::span<const std::uint8_t> file) {
  TRefusal<TEqReadGuard>::Clear();
  return RefusedAsFalse<TEqReadGuard>([&] {
    const TEqFontID font = ReadFileHead(file);
    std::size_t pos = kEqFileItemsOffset;
    if (!ReadFromStream(row, file, pos)) return false;
    row.SetFontID(font);
    return true;
  });
}

bool LoadFromFile(TEquation& row, const std::string& path) {
  const std::optional<EqBytes> bytes = ReadFileBytes(path, kMaxFileBytes);
  if (!bytes) {
    TRefusal<TEqReadGuard>::Clear();
    return Refuse(TEqReadGuard::Open);
  }
  return LoadFromFileBytes(row, *bytes);
}

}  // namespace vxeq
