/*
 * Evaluates the script language's one-argument mathematical functions, and pi, in double
 * precision. A template entry for each TMathFunction value reads the argument and hands it to one
 * shared switch, whose result leaves through ReturnNumber. The explicit instantiations at the end
 * emit the entries, because the template's body is in this source file.
 */
#include <cmath>
#include <numbers>

#include "scenes/script/functions/FunctionArguments.h"
#include "scenes/script/functions/FunctionEntries.h"

namespace vxscene::script {
namespace {

// ArcSin and ArcCos give the true angles; values outside a function's
// domain give 0.
double Compute(TMathFunction function, double x) {
  switch (function) {
    case TMathFunction::Int:
      return std::trunc(x);
    case TMathFunction::Round:
      return RoundHalfEven(x);
    case TMathFunction::Sin:
      return std::sin(x);
    case TMathFunction::Cos:
      return std::cos(x);
    case TMathFunction::Tan:
      // The test is for an exact zero: at the double nearest pi/2 the cosine is about 6e-17, so
      // the result there is about 1.6e16 and not 0.
      return std::cos(x) == 0 ? 0 : std::sin(x) / std::cos(x);
    case TMathFunction::Cotan:
      return std::sin(x) == 0 ? 0 : std::cos(x) / std::sin(x);
    case TMathFunction::Abs:
      return std::fabs(x);
    case TMathFunction::Pi:
      return std::numbers::pi;
    case TMathFunction::ArcTan:
      return std::atan(x);
    case TMathFunction::ArcSin:
      // A NaN fails this comparison too and so gives 0.
      return std::fabs(x) <= 1 ? std::asin(x) : 0;
    case TMathFunction::ArcCos:
      return std::fabs(x) <= 1 ? std::acos(x) : 0;
    case TMathFunction::Sqr:
      return x * x;
    case TMathFunction::Sqrt:
      return x >= 0 ? std::sqrt(x) : 0;
    case TMathFunction::Ln:
      return x > 0 ? std::log(x) : 0;
    case TMathFunction::Radian:
      return x * std::numbers::pi / 180;
  }
  return 0;
}

}  // namespace

// The argument's type is not checked: a text reads as 0.
template <TMathFunction kFunction>
TValueType Math(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // The 0 for a text goes through the function like any other number, so Cos of a text gives 1.
  return ReturnNumber(Compute(kFunction, arguments.Is(0, kString) ? 0 : arguments.Number(0)), out);
}

#define VX_MATH(f) template TValueType Math<TMathFunction::f>(const TToken&, TContext&, TValue&);
// clang-format off
VX_MATH(Int) VX_MATH(Round) VX_MATH(Sin) VX_MATH(Cos) VX_MATH(Tan) VX_MATH(Cotan) VX_MATH(Abs) VX_MATH(Pi)
VX_MATH(ArcTan) VX_MATH(ArcSin) VX_MATH(ArcCos) VX_MATH(Sqr) VX_MATH(Sqrt) VX_MATH(Ln) VX_MATH(Radian)
// clang-format on
#undef VX_MATH

}  // namespace vxscene::script
