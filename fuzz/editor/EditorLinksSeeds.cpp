// Seeds: a table of two links and an empty one.
#include "editor/model/HyperLinks.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorLinks)() {
  THyperLinks links;
  links.AddLink(3, 9, 7, "page 2");
  links.AddLink(12, 12, -1, "sound.wav");
  Bytes table(links.TableSize());
  links.WriteTable(table.data(), 0);
  return {{"two", table}, {"none", Bytes{0, 0}}};
}
