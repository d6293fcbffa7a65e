// The item list every stored form shares: a count, then per item its kind
// code, colours, version word, rows and own fields, depth first. The forms
// differ only in how a number, a byte, a text and the version word are
// written, which each form's writer and reader supplies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "equations/model/EqReadGuard.h"
#include "equations/model/EquationItem.h"

namespace vxeq {

inline constexpr std::int32_t EQ_VERSION = 0x00020000;
inline constexpr std::int32_t EQ_VERSION_1 = 0x00010000;
inline constexpr std::int32_t EQ_BUFFER_MARK = EQ_VERSION + 10000;
static_assert(EQ_BUFFER_MARK == 0x00022710);
// Lists nested deeper than this are refused: the rows of an item hold lists
// one level down.
inline constexpr int kMaxListDepth = 32;

class EqListWriter : public EqFieldVisitor {
 public:
  void WriteList(TEquation& row);
  void Int(std::int32_t& value) override { PutNumber(value); }

 protected:
  ~EqListWriter() = default;
  virtual void PutNumber(std::int32_t value) = 0;
  virtual void PutVersion(TEquationItem& item) = 0;
};

// Reads what was given and no further. A reader that meets a kind outside
// the table, a count its data cannot hold, lists nested too deep or data
// that ends early stops there, throwing EEqFormat: the lists keep the items
// read whole so far.
class EqListReader : public EqFieldVisitor {
 public:
  // The row is emptied and set back to a new row first.
  void ReadList(TEquation& row, int depth = 0);
  void Int(std::int32_t& value) override { value = TakeNumber(); }

 protected:
  explicit EqListReader(EqForm form) : form_(form) {}
  ~EqListReader() = default;
  // The next number; throws, with nothing consumed, when there is none.
  virtual std::int32_t TakeNumber() = 0;
  virtual void TakeVersion(TEquationItem& item) = 0;
  // At most how many more lists the data can hold.
  virtual std::size_t ListsLeft() const = 0;
  [[noreturn]] static void Fail(TEqReadGuard guard);

 private:
  void ReadItem(TEquation& row, int depth);
  void ReadRows(TEquationItem& item, int depth);

  EqForm form_;
};

}  // namespace vxeq
