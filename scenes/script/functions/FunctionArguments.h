// The arguments of one built-in function call, read through checked
// helpers: each argument is evaluated once, left to right, and read as the
// type a row needs; a missing argument reads as none.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "scenes/script/Evaluator.h"
#include "scenes/script/RunBounds.h"

class TDibBaseObj;
class TODFFile;

namespace vxscene::script {

class TArguments final {
 public:
  // Arguments past the sixth are evaluated and dropped.
  static constexpr std::size_t kMaxKept = 6;

  // Evaluates every argument.
  TArguments(const TToken& call, TContext& context);
  // Evaluates in order until one is not of the type wanted for it: the call
  // stops there. Ok() tells whether all were.
  TArguments(const TToken& call, TContext& context, std::initializer_list<TValueType> wanted);
  // Evaluates the last argument first, then the others in order.
  static TArguments LastFirst(const TToken& call, TContext& context);

  bool Ok() const { return ok_; }
  std::size_t Count() const { return count_; }
  TValueType Type(std::size_t i) const { return i < kept_ ? types_[i] : kNone; }
  bool Is(std::size_t i, TValueType type) const { return Type(i) == type; }
  // True when each argument i has the type at place i.
  bool Are(std::initializer_list<TValueType> types) const;
  const TValue& Value(std::size_t i) const { return i < kept_ ? values_[i] : kEmpty; }
  double Number(std::size_t i) const { return Value(i).Number; }
  // Rounded, halves to even.
  std::int64_t Integer(std::size_t i) const { return RoundToInt64(Number(i)); }
  std::int32_t Integer32(std::size_t i) const { return RoundToInt32(Number(i)); }
  // The low 8 bits of the rounded number.
  std::uint8_t Byte(std::size_t i) const { return std::uint8_t(Integer(i)); }
  const std::string& Text(std::size_t i) const {
    return i < kept_ && borrowed_[i] ? *borrowed_[i] : Value(i).Text;
  }
  // The object or picture a reference number names; null for 0 or a stale
  // number.
  TAnimateObj* Object(std::size_t i) const;
  TDibBaseObj* Picture(std::size_t i) const;
  // The open table of the object a reference number names; null for any
  // other number.
  TODFFile* Table(std::size_t i) const;

 private:
  TArguments() = default;
  // The count of the call's arguments, and whether evaluating them calls
  // anything.
  void Start(const TToken& call, TContext& context);
  void EvaluateAt(const TToken& call, TContext& context, std::size_t i);
  const std::string* BorrowedText(const TToken& call, TContext& context, std::size_t i) const;

  static const TValue kEmpty;
  TScriptedScene* scene_ = nullptr;
  std::array<TValue, kMaxKept> values_;
  std::array<TValueType, kMaxKept> types_{};
  // The texts of string variables read as they are, in place of a copy.
  std::array<const std::string*, kMaxKept> borrowed_{};
  std::size_t count_ = 0;
  std::size_t kept_ = 0;
  bool ok_ = true;
  bool callsNothing_ = false;
};

// Results.
inline TValueType ReturnNumber(double number, TValue& out) {
  out.Number = number;
  return kNumber;
}
// A text too long for a value stops the chain and gives nothing.
inline TValueType ReturnText(std::string text, TValue& out) {
  if (!TextFits(text.size())) return kString;
  ChargeWork(text.size());
  out.Text = std::move(text);
  return kString;
}

}  // namespace vxscene::script
