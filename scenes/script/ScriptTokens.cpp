/*
 * Finds operators in expression text and their binding levels through one table, whose row order
 * must match TOperator up to kOpNotEqual, since a code is worked out from its row's place.
 */
#include "scenes/script/ScriptTokens.h"

namespace vxscene::script {
namespace {

struct TOperatorRow {
  char Symbol;
  TOperatorLevel Level;
};

// The operator table in code order (code = place + 1). `!` is listed but no
// expression text produces it.
constexpr TOperatorRow kOperators[] = {
    {'+', TOperatorLevel::kAdditive},       {'-', TOperatorLevel::kAdditive},
    {'*', TOperatorLevel::kMultiplicative}, {'/', TOperatorLevel::kMultiplicative},
    {'%', TOperatorLevel::kMultiplicative}, {':', TOperatorLevel::kMultiplicative},
    {'^', TOperatorLevel::kMultiplicative}, {'&', TOperatorLevel::kAdditive},
    {'|', TOperatorLevel::kAdditive},       {'!', TOperatorLevel::kNone},
    {'~', TOperatorLevel::kAdditive},       {'>', TOperatorLevel::kAdditive},
    {'<', TOperatorLevel::kAdditive},       {'=', TOperatorLevel::kAdditive},
    {'#', TOperatorLevel::kAdditive},
};

}  // namespace

TOperator OperatorAt(std::string_view text, std::size_t i, std::size_t& length) {
  // Set before the first return, so a caller gets 1 even when there is no operator.
  length = 1;
  if (i >= text.size()) return kOpNone;
  const char symbol = text[i];
  // Comes before the table search, which would take `<=` for `<` and leave the `=` behind.
  if ((symbol == '<' || symbol == '>') && i + 1 < text.size() && text[i + 1] == '=') {
    length = 2;
    return symbol == '<' ? kOpLessEqual : kOpGreaterEqual;
  }
  if (symbol == '!') return kOpNone;
  // `*` stands at index 2 and so gives 3, kOpMultiply.
  for (std::size_t code = 0; code < std::size(kOperators); ++code)
    if (kOperators[code].Symbol == symbol) return TOperator(code + 1);
  return kOpNone;
}

TOperatorLevel LevelOf(char symbol) {
  for (const TOperatorRow& row : kOperators)
    if (row.Symbol == symbol) return row.Level;
  return TOperatorLevel::kNone;
}

}  // namespace vxscene::script
