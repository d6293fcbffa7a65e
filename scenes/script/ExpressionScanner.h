// Turning the text of an expression into its token tree.
#pragma once

#include <memory>
#include <string_view>

#include "scenes/script/ScriptTokens.h"

namespace vxscene::script {

// Parentheses and argument lists nest at most this deep.
constexpr std::size_t kMaxExpressionNesting = 50;

// The token tree of a text. Unknown or malformed input gives tokens that
// evaluate to 0 or nothing; only nesting deeper than kMaxExpressionNesting
// is refused (null).
std::unique_ptr<TFormula> ScanExpression(std::string_view text);

// The text with every blank outside double quotes removed.
std::string WithoutBlanks(std::string_view text);

}  // namespace vxscene::script
