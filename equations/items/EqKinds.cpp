/*
 * Turns an equation item into a number, and a number back into a new default-built item. Both
 * directions walk one constant table from the top and stop at the first match, so names and codes
 * must each stay unique in it. A class without a row yields 0 and cannot be rebuilt from that
 * number.
 */
#include "equations/items/EqKinds.h"

#include <cstring>

#include "equations/items/FenceItems.h"
#include "equations/items/FractionItems.h"
#include "equations/items/FunctionItems.h"
#include "equations/items/GroupMarkItems.h"
#include "equations/items/LabelledMarkItems.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/Polynomials.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/SquareRoot.h"
#include "equations/items/SymbolItems.h"
#include "equations/items/TextItems.h"

namespace vxeq {

namespace {

// Gives each class a plain function with one shared signature, so its address fits the create
// field. Item needs a constructor without arguments.
template <typename Item>
std::unique_ptr<TEquationItem> Make() {
  return std::make_unique<Item>();
}

// The codes have gaps (4 is followed by 8, 22 by 24), so a code is not an index into this array
// and must be searched for.
const EqKind kKinds[] = {
    {"TSimpleExpr", EQK_SIMPLE_EXPR, Make<TSimpleExpr>},
    {"TFraction", EQK_FRACTION, Make<TFraction>},
    {"TSquareRoot", EQK_SQUARE_ROOT, Make<TSquareRoot>},
    {"TIntegral", EQK_INTEGRAL, Make<TIntegral>},
    {"TSimpleSuper", EQK_SIMPLE_SUPER, Make<TSimpleSuper>},
    {"TSimpleSub", EQK_SIMPLE_SUB, Make<TSimpleSub>},
    {"TSpecialChar", EQK_SPECIAL_CHAR, Make<TSpecialChar>},
    {"TFence", EQK_FENCE, Make<TFence>},
    {"TAbsolute", EQK_ABSOLUTE, Make<TAbsolute>},
    {"TSimpleVector", EQK_SIMPLE_VECTOR, Make<TSimpleVector>},
    {"TEquationSystem", EQK_EQUATION_SYSTEM, Make<TEquationSystem>},
    {"TArrayEquation", EQK_ARRAY_EQUATION, Make<TArrayEquation>},
    {"TDeterminant", EQK_DETERMINANT, Make<TDeterminant>},
    {"TFractionEx", EQK_FRACTION_EX, Make<TFractionEx>},
    {"T3SubOtherwise", EQK_3SUB_OTHERWISE, Make<T3SubOtherwise>},
    {"TSimpleAngle", EQK_SIMPLE_ANGLE, Make<TSimpleAngle>},
    {"TSimpleArc", EQK_SIMPLE_ARC, Make<TSimpleArc>},
    {"TSimpleValue", EQK_SIMPLE_VALUE, Make<TSimpleValue>},
    {"TEquationOr", EQK_EQUATION_OR, Make<TEquationOr>},
    {"TArrow", EQK_ARROW, Make<TArrow>},
    {"TSpecialArrow", EQK_SPECIAL_ARROW, Make<TSpecialArrow>},
    {"TMultiIntegral", EQK_MULTI_INTEGRAL, Make<TMultiIntegral>},
    {"TRightIntegral", EQK_RIGHT_INTEGRAL, Make<TRightIntegral>},
    {"TLim", EQK_LIM, Make<TLim>},
    {"TCos", EQK_COS, Make<TCos>},
    {"TLog", EQK_LOG, Make<TLog>},
    {"TAngleVecto", EQK_ANGLE_VECTO, Make<TAngleVecto>},
    {"TIntegralEx", EQK_INTEGRAL_EX, Make<TIntegralEx>},
    {"TArcVecto", EQK_ARC_VECTO, Make<TArcVecto>},
    {"TMinMax", EQK_MIN_MAX, Make<TMinMax>},
    {"TBracketHor", EQK_BRACKET_HOR, Make<TBracketHor>},
    {"TSign", EQK_SIGN, Make<TSign>},
    {"TSimpleValueEx", EQK_SIMPLE_VALUE_EX, Make<TSimpleValueEx>},
    {"TSimpleVectorEx", EQK_SIMPLE_VECTOR_EX, Make<TSimpleVectorEx>},
    {"TSpecialCharEx", EQK_SPECIAL_CHAR_EX, Make<TSpecialCharEx>},
};

}  // namespace

std::span<const EqKind> EqKinds() { return kKinds; }

std::int32_t KindOfItem(const TEquationItem& item) {
  for (const EqKind& kind : kKinds) {
    // Compares the text, not the pointers, so a row's string must match ClassName() exactly:
    // "TFence" gives 11. No row carries 0, which keeps the fallback unambiguous.
    if (std::strcmp(kind.className, item.ClassName()) == 0) return kind.code;
  }
  return 0;
}

std::unique_ptr<TEquationItem> CreateItemOfKind(std::int32_t code) {
  for (const EqKind& kind : kKinds) {
    // Code 11 builds a TFence owned by the caller, while 5 matches no row and ends in null.
    if (kind.code == code) return kind.create();
  }
  return nullptr;
}

}  // namespace vxeq
