#include "equations/forms/EqTextForm.h"

#include <algorithm>
#include <charconv>

#include "equations/forms/EqItemLists.h"
#include "equations/model/EqAnsi.h"

namespace vxeq {

namespace {

constexpr int kLengthDigits = 3;

// Appends a field: its length in 3 digits, then the value.
void AppendField(std::string& out, std::string_view value) {
  const std::string length = std::to_string(value.size());
  out.append(std::size_t(kLengthDigits) - std::min<std::size_t>(kLengthDigits, length.size()), '0');
  out += length;
  out += value;
}

bool ParseNumber(std::string_view digits, std::int32_t& value) {
  if (digits.empty() || digits.front() == '+') return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

// Reads a field's value at a 0-based offset; Field when its length is not
// 3 decimal digits, Ended when the text ends inside it.
TEqReadGuard TakeField(std::string_view text, std::size_t& at, std::string_view& value) {
  if (text.size() < at || text.size() - at < std::size_t(kLengthDigits)) return TEqReadGuard::Ended;
  std::size_t length = 0;
  for (int i = 0; i < kLengthDigits; ++i) {
    const char c = text[at + std::size_t(i)];
    if (c < '0' || c > '9') return TEqReadGuard::Field;
    length = length * 10 + std::size_t(c - '0');
  }
  if (text.size() - at - kLengthDigits < length) return TEqReadGuard::Ended;
  value = text.substr(at + kLengthDigits, length);
  at += kLengthDigits + length;
  return TEqReadGuard::None;
}

// A number field at a 0-based offset, which moves past it only when read.
TEqReadGuard TakeNumberField(std::string_view text, std::size_t& at, std::int32_t& value) {
  std::size_t end = at;
  std::string_view digits;
  const TEqReadGuard guard = TakeField(text, end, digits);
  if (guard != TEqReadGuard::None) return guard;
  if (!ParseNumber(digits, value)) return TEqReadGuard::Field;
  at = end;
  return TEqReadGuard::None;
}

class TextWriter final : public EqListWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}
  void Byte(std::uint8_t& value) override { PutNumber(value); }
  void Text(char16_t* text) override { AppendField(out_, WideToAnsi(text)); }

 private:
  void PutNumber(std::int32_t value) override { AppendField(out_, std::to_string(value)); }
  void PutVersion(TEquationItem&) override {}

  std::string& out_;
};

class TextReader final : public EqListReader {
 public:
  TextReader(std::string_view text, std::size_t at) : EqListReader(EqForm::Text), text_(text), at_(at) {}

  std::size_t Offset() const { return at_; }

  void Byte(std::uint8_t& value) override {
    std::int32_t number = value;
    Int(number);
    value = std::uint8_t(number);
  }

  void Text(char16_t* text) override {
    std::string_view value;
    if (const TEqReadGuard guard = TakeField(text_, at_, value); guard != TEqReadGuard::None) Fail(guard);
    AnsiToWide(value, text, kMaxStoredText);
  }

 private:
  std::int32_t TakeNumber() override {
    std::int32_t value = 0;
    if (const TEqReadGuard guard = TakeNumberField(text_, at_, value); guard != TEqReadGuard::None)
      Fail(guard);
    return value;
  }

  void TakeVersion(TEquationItem&) override {}

  // The shortest list is one field of 4 characters.
  std::size_t ListsLeft() const override { return (text_.size() - at_) / 4; }

  std::string_view text_;
  std::size_t at_;
};

// The 0-based offset of a 1-based position inside a text.
std::size_t OffsetOf(int pos, std::size_t size) { return std::min(std::size_t(std::max(pos, 1) - 1), size); }

void InsertAt(std::string& text, int& pos, const std::string& inserted) {
  const std::size_t at = OffsetOf(pos, text.size());
  text.insert(at, inserted);
  pos = int(at + inserted.size()) + 1;
}

}  // namespace

void WriteNumber(std::string& text, int& pos, std::int32_t value) {
  std::string field;
  AppendField(field, std::to_string(value));
  InsertAt(text, pos, field);
}

void WriteString(std::string& text, int& pos, std::string_view value) {
  std::string field;
  AppendField(field, value);
  InsertAt(text, pos, field);
}

bool ReadNumber(std::string_view text, int& pos, std::int32_t& value) {
  std::size_t at = OffsetOf(pos, text.size());
  if (TakeNumberField(text, at, value) != TEqReadGuard::None) return false;
  pos = int(at) + 1;
  return true;
}

// The list is built apart and inserted once, so a long list costs its own
// length and not its length times the text's.
void ExportTo(TEquation& row, std::string& text, int& pos) {
  std::string list;
  TextWriter(list).WriteList(row);
  InsertAt(text, pos, list);
}

bool ImportFrom(TEquation& row, std::string_view text, int& pos) {
  TRefusal<TEqReadGuard>::Clear();
  TextReader reader(text, OffsetOf(pos, text.size()));
  const bool read = RefusedAsFalse<TEqReadGuard>([&] {
    reader.ReadList(row);
    return true;
  });
  pos = int(reader.Offset()) + 1;
  row.SetOwner(nullptr);
  return read;
}

}  // namespace vxeq
