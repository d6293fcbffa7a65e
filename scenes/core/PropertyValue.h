// The value of an object property or scene value as scripts read it.
#pragma once

#include <string>

namespace vxscene {

// A property value: kind 2 a number, kind 3 a text.
struct TPropValue {
  int Kind = 2;
  double Number = 0;
  std::string Text;
};
enum : int { kPropNumber = 2, kPropText = 3 };

class TAnimateObj;
// Reads a property of an object as a number into number; false, with
// nothing read, when it reads as anything else.
using TPropNumberReader = bool (*)(const TAnimateObj& object, double& number);

}  // namespace vxscene
