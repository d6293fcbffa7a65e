// Formulas as scripts and searches write them, over the target's table
// (fields Word, Level and Done).
#include "fuzz/FuzzTargets.h"

VX_FUZZ_SEEDS(Formula)() {
  // In the string with \xC0 the quote ends the escape; a hex digit right after it would be read as
  // part of it.
  static const char* const kFormulas[] = {
      "1+2*3-(4/2)",
      "7%3+7:2+2^3",
      "Level*2>5&Word='apple'|Done=-1",
      "'a'+'b'+Word",
      "A1.Word<>'x'",
      "IIF(Level>0,UPPER(Word),LOWER(Word))",
      "SUBSTR(Word,2,3)+LEFT(Word,1)+RIGHT(Word,2)+REPLICATE('-',3)",
      "STR(SQRT(ABS(Level))*PI(),8,2)+HEX(255)+BIN(5)",
      "VAL('12.5')+LEN(TRIM('  x  '))+AT('n',Word)+RAT('a',Word)",
      "DATESTR(TODAY())+STR(DAY(TODAY()))+MONTHNAME(3)+DOWNAME(2)",
      "VUPPER(Word)+VLOWER('\xC0')+STRVCHANGE(Word)+STRACHANGE(Word)",
      "SUM(Level)+RECCOUNT()+RECNO()",
      "SIN(1)+COS(1)+TAN(1)+ARCSIN(0.5)+ARCCOS(0.5)+ARCTAN(1)+LN(2)+RADIAN(180)",
  };
  Seeds seeds;
  int n = 0;
  for (const char* formula : kFormulas) {
    const std::string text = formula;
    // The bytes leave out the ending NUL, as the target takes a size. Names run from formula1 to
    // formula13 in list order, so a formula inserted earlier renames those after it.
    seeds.emplace_back("formula" + std::to_string(++n), Bytes(text.begin(), text.end()));
  }
  return seeds;
}
