// The properties a class of scene objects answers, as rows: the code, how
// the property reads and how it is written. A class's table is its base
// class's rows followed by its own; an own row of a code the base answers
// takes the base row's place, so lists keep the base's order.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/PropertyTable.h"

namespace vxscene {

struct TPropRow {
  int Code = 0;
  // Null: the property reads as a code nobody answers, the number 0.
  TPropValue (*Get)(const TAnimateObj& object) = nullptr;
  // Null: the property is read-only and a write leaves the object alone.
  void (*Set)(TAnimateObj& object, std::int32_t number, const std::string& text) = nullptr;
  // What Get reads, when it is a number, into number; false, with nothing
  // read, for anything else. Null where Get is.
  TPropNumberReader Number = nullptr;
};

class TPropTable {
 public:
  explicit TPropTable(std::span<const TPropRow> rows);
  // The base's rows, then each part's in turn.
  TPropTable(const TPropTable& base, std::initializer_list<std::span<const TPropRow>> parts);

  // Null for a code the class does not answer.
  const TPropRow* Find(int code) const {
    if (code < 1 || code > kPropertyCount) return nullptr;
    const std::uint16_t place = places_[std::size_t(code)];
    return place != 0 ? &rows_[place - 1u] : nullptr;
  }
  // Adds (name, code) for each row, in order.
  void List(std::vector<TPropEntry>& list) const;

 private:
  void Add(const TPropRow& row);

  std::vector<TPropRow> rows_;
  // 1 + the place in rows_ of each code's row; 0 where there is none.
  std::array<std::uint16_t, kPropertyCount + 1> places_{};
};

inline TPropValue PropNumber(double value) { return {kPropNumber, value, {}}; }
inline TPropValue PropText(const std::string& text) { return {kPropText, 0, text}; }
// 16-bit fields take the low 16 bits of a number, flags whether it is not 0.
inline std::int16_t PropLow16(std::int32_t number) { return std::int16_t(std::uint16_t(number)); }
inline BYTE PropFlag(std::int32_t number) { return number != 0 ? 1 : 0; }

// Rows of the class T, written with T's own members. A getter takes a const
// T&; a setter takes a T& and the number, the text or both; either may be
// nullptr.
template <typename T>
struct TPropRowsOf {
  template <typename Get, typename Set = std::nullptr_t>
  static constexpr TPropRow Row(int code, Get, Set = nullptr) {
    TPropRow row{code};
    if constexpr (!std::is_null_pointer_v<Get>) {
      row.Get = &ReadVia<Get>;
      row.Number = &NumberVia<Get>;
    }
    if constexpr (!std::is_null_pointer_v<Set>) row.Set = &WriteVia<Set>;
    return row;
  }

  // A property kept in a field, read as it is and written as the field's
  // type takes it (see StoreIn).
  template <auto Member>
  static constexpr TPropRow Field(int code) {
    return {code, &ReadField<Member>, &WriteField<Member>, &FieldNumber<Member>};
  }
  // The same, read-only.
  template <auto Member>
  static constexpr TPropRow ReadOnly(int code) {
    return {code, &ReadField<Member>, nullptr, &FieldNumber<Member>};
  }
  // A field whose change the object follows up with its member After().
  template <auto Member, auto After>
  static constexpr TPropRow FieldThen(int code) {
    return {code, &ReadField<Member>, &WriteFieldThen<Member, After>, &FieldNumber<Member>};
  }

 private:
  template <typename Get>
  static TPropValue ReadVia(const TAnimateObj& object) {
    return Get{}(static_cast<const T&>(object));
  }
  template <typename Get>
  static bool NumberVia(const TAnimateObj& object, double& number) {
    const TPropValue value = ReadVia<Get>(object);
    if (value.Kind != kPropNumber) return false;
    number = value.Number;
    return true;
  }
  template <auto Member>
  static bool FieldNumber(const TAnimateObj& object, double& number) {
    const auto& value = static_cast<const T&>(object).*Member;
    if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(value)>>) {
      number = double(value);
      return true;
    } else {
      return false;
    }
  }
  template <typename Set>
  static void WriteVia(TAnimateObj& object, std::int32_t number, const std::string& text) {
    T& self = static_cast<T&>(object);
    if constexpr (std::is_invocable_v<Set, T&, std::int32_t, const std::string&>)
      Set{}(self, number, text);
    else if constexpr (std::is_invocable_v<Set, T&, const std::string&>)
      Set{}(self, text);
    else
      Set{}(self, number);
  }
  template <auto Member>
  static TPropValue ReadField(const TAnimateObj& object) {
    const auto& value = static_cast<const T&>(object).*Member;
    if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(value)>>)
      return PropNumber(double(value));
    else
      return PropText(value);
  }
  template <auto Member>
  static void WriteField(TAnimateObj& object, std::int32_t number, const std::string& text) {
    StoreIn(static_cast<T&>(object).*Member, number, text);
  }
  template <auto Member, auto After>
  static void WriteFieldThen(TAnimateObj& object, std::int32_t number, const std::string& text) {
    T& self = static_cast<T&>(object);
    StoreIn(self.*Member, number, text);
    (self.*After)();
  }

  // 16-bit fields take the low 16 bits, BYTE and bool fields are flags,
  // wider numbers take the number as it is, texts the text.
  template <typename V>
  static void StoreIn(V& field, std::int32_t number, const std::string& text) {
    if constexpr (std::is_same_v<V, std::int16_t>)
      field = PropLow16(number);
    else if constexpr (std::is_same_v<V, BYTE> || std::is_same_v<V, bool>)
      field = V(number != 0);
    else if constexpr (std::is_arithmetic_v<V>)
      field = V(number);
    else
      field = text;
  }
};

}  // namespace vxscene
