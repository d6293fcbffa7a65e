// The formula text of scripts and searches, parsed against a small table
// and evaluated there.
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/formula/Formula.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

// A table of two records for the formula's field names to find; it lives as
// long as the process.
TODFFile& Table() {
  static TODFFile* table = [] {
    TTableImage image(
        {{"Word", ODF_FT_STRING, 12}, {"Level", ODF_FT_INTEGER, 4}, {"Done", ODF_FT_BOOLEAN, 1}});
    image.AddRecord().SetString("Word", "apple").SetInteger("Level", 3);
    image.AddRecord().SetString("Word", "Banana").SetInteger("Level", -20).SetBytes("Done", {1});
    const TBytes bytes = image.Bytes();
    const std::string path = vxfuzz::WriteTempFile("formula.odf", bytes.data(), bytes.size());
    return new TODFFile(path.c_str(), fmOpenRead | fmShareDenyNone);
  }();
  return *table;
}

}  // namespace

VX_FUZZ_TARGET(Formula)(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TODFFile& table = Table();
  table.GotoRecord(1);
  const std::unique_ptr<TFormula> formula = ParseFormula(&table, text);
  long double number = 0;
  std::string str;
  if (formula) EvalFormula(*formula, number, str);
  table.Find(text.c_str());
  return 0;
}
