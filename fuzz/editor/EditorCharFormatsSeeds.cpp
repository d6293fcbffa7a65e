// Seeds: a written table of the default format and a bold one, in each of
// the three forms (the older forms take a prefix of each record).
#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorCharFormats)() {
  TDocumentModel doc;
  TCharFormat bold;
  bold.SetFace("Arial");
  bold.Size = 14;
  bold.Style = kStyleBold;
  bold.UnderlineStyle = 13;
  doc.Fonts.Add(bold);
  Bytes table(doc.Fonts.TableSize());
  doc.Fonts.WriteTable(table.data(), 0);
  Seeds seeds;
  const std::size_t sizes[] = {kCharFormatSize, kCharFormat72Size, kCharFormat58Size};
  for (std::uint8_t form = 0; form < 3; ++form) {
    Bytes records;
    for (std::size_t at = 0; at < table.size(); at += kCharFormatSize) {
      records.insert(records.end(), table.begin() + long(at), table.begin() + long(at + sizes[form]));
    }
    Bytes seed = Prefixed(form, {2, 0});
    seed.insert(seed.end(), records.begin(), records.end());
    seeds.emplace_back("form" + std::to_string(form), seed);
  }
  return seeds;
}
