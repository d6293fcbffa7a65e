// Script streams written by the script writer from script text: variables
// and object properties, conditions and loops, a selection and a call.
#include "fuzz/FuzzTargets.h"
#include "scenes/script/Statements.h"

namespace vxfuzz {
namespace {

Bytes Stream(std::uint8_t eventCode, const char* text) {
  Bytes bytes;
  WriteScript(bytes, eventCode, vxscene::script::ParseScript(text).value());
  return bytes;
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(SceneScript)() {
  return {{"values", Stream(1,
                            "AppVar $Score Number\r\nVar $Name String\r\n$Score := 7 * (2 + 3)\r\n"
                            "$Name := \"Lan\"\r\nBall.XPos := -1 + Ball.XPos * 2")},
          {"blocks",
           Stream(2,
                  "Var $i Number\r\nFor $i = 1 to 3\r\n  If Ball.XPos >= 10\r\n    SetXPos Ball 1, 2\r\n"
                  "  Else\r\n    Hide Ball\r\n  EndIf\r\nEndFor\r\nRepeat\r\n  While $i <> 3\r\n"
                  "    $i := $i - 1\r\n  EndWhile\r\nUntil $i = 3")},
          {"select", Stream(30,
                            "Global $g String\r\nSelect $g\r\n  Case 1,-2\r\n    Show NULL\r\n  CaseElse\r\n"
                            "    Do Move 1, \"a  b\"\r\nEndSelect")}};
}
