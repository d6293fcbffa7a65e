// The link table of a document image: a u16 count and 268-byte records.
// What was read follows a few edits, is looked up and written back.
#include <vector>

#include "editor/model/HyperLinks.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorLinks)(const std::uint8_t* data, std::size_t size) {
  THyperLinks links;
  std::size_t offset = 0;
  if (!links.ReadTable(data, size, offset)) return 0;
  links.LinkAt(5);
  links.AdjustForEdit(3, 4);
  links.AdjustForEdit(0, -2);
  links.AdjustForEdit(0x7FFFFFF0, 100);
  links.AddLink(10, 20, 1, "x");
  std::vector<BYTE> image(links.TableSize());
  links.WriteTable(image.data(), 0);
  return 0;
}
