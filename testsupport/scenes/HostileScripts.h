// Scripts made to hold the interface thread or fill the memory through work
// that grows with its operands: texts doubled, replaced, searched and held
// by nested runs, variables declared again, arrays made and filled, each
// without end or in nested loops. Each runs as an object's click script;
// the chain's bounds must stop each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vxscene::testing {

struct THostileScript {
  const char* Name;  // a test name
  std::string Text;  // lines closed by CR LF
  friend void PrintTo(const THostileScript& script, std::ostream* out) { *out << script.Name; }
};

inline std::vector<THostileScript> HostileScripts() {
  // $s: a text of 1 MiB ("ab" doubled 19 times).
  const std::string longText =
      "Var $s String\r\nVar $i Number\r\n$s := \"ab\"\r\nFor $i = 1 to 19\r\n$s := $s + $s\r\nEndFor\r\n";
  return {
      {"TextDoubledWithoutEnd",
       "Var $s String\r\n$s := \"abcdefghij\"\r\nWhile 1\r\n$s := $s + $s\r\nEndWhile\r\n"},
      {"TextDoubledToTheBoundAgainAndAgain",
       "Var $s String\r\nVar $i Number\r\nWhile 1\r\n$s := \"ab\"\r\nFor $i = 1 to 20\r\n$s := $s + $s\r\n"
       "EndFor\r\nEndWhile\r\n"},
      {"ReplaceOverALongText",
       longText + "Var $t String\r\nWhile 1\r\n$t := REPLACE($s, \"xyz\", 5)\r\nEndWhile\r\n"},
      {"ReplaceInNestedLoops",
       longText + "Var $t String\r\nVar $j Number\r\nVar $k Number\r\nFor $k = 1 to 100000\r\n"
                  "For $j = 1 to 255\r\n$t := REPLACE($s, \"x\", $j)\r\nEndFor\r\nEndFor\r\n"},
      // Texts of one letter and a key that almost matches them everywhere.
      {"SearchesOfALongText",
       "Var $a String\r\nVar $n String\r\nVar $i Number\r\nVar $p Number\r\n$a := \"aa\"\r\n"
       "For $i = 1 to 19\r\n$a := $a + $a\r\nEndFor\r\n$n := \"aa\"\r\nFor $i = 1 to 18\r\n$n := $n + $n\r\n"
       "EndFor\r\n$n := $n + \"b\"\r\nWhile 1\r\n$p := AT($a, $n) + RAT($a, $n) + LEN(SUBSTR($a, 3, 9))\r\n"
       "EndWhile\r\n"},
      // Each nested run holds a copy of the long text.
      {"LongTextsHeldByNestedRuns",
       "AppVar $s String\r\nVar $i Number\r\nVar $t String\r\nIf LEN($s) = 0\r\n$s := \"ab\"\r\n"
       "For $i = 1 to 19\r\n$s := $s + $s\r\nEndFor\r\nEndIf\r\n$t := $s\r\nCallOnClick THIS\r\n"},
      {"VariablesDeclaredWithoutEnd", "While 1\r\nVar $x Number\r\nVar $t String\r\nEndWhile\r\n"},
      {"ArrayFilledWithoutEnd",
       "Var $a Number\r\nVar $i Number\r\n$a := NewIntArray(16000000)\r\nWhile 1\r\n"
       "For $i = 0 to 15999999\r\nSetArray $a $i, $i\r\nEndFor\r\nEndWhile\r\n"},
      {"ArraysMadeWithoutEnd",
       "Var $a Number\r\nWhile 1\r\n$a := NewIntArray(4000000)\r\nSetArray $a 3999999, 1\r\nEndWhile\r\n"},
      {"ArraySummedInNestedLoops",
       "Var $a Number\r\nVar $i Number\r\nVar $k Number\r\nVar $t Number\r\n$a := NewByteArray(1000000)\r\n"
       "For $k = 1 to 1000000\r\nFor $i = 0 to 999999\r\n$t := $t + Array($a, $i)\r\nEndFor\r\nEndFor\r\n"},
  };
}

}  // namespace vxscene::testing
