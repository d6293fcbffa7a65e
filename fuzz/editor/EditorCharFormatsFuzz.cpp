// The editor's character-format table read from stored records. The first
// byte picks the record form (84, 72 or 58 bytes), the next two the count;
// the rest are the records. What was read is compared, described, written
// back and used to add formats.
#include <vector>

#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorCharFormats)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const std::uint8_t form = input.Byte() % 3;
  const std::size_t count = input.Word();
  TDocumentModel doc;
  std::size_t offset = 0;
  const bool read = form == 0   ? doc.Fonts.ReadTable84(input.Rest(), input.RestSize(), offset, count)
                    : form == 1 ? doc.Fonts.ReadTable72(input.Rest(), input.RestSize(), offset, count)
                                : doc.Fonts.ReadTable58(input.Rest(), input.RestSize(), offset, count);
  if (!read) return 0;
  for (int i = 0; i < doc.Fonts.Count; ++i) {
    TCharFormat format = doc.Fonts.GetItem(i)->Format;
    doc.Fonts.GetItem(i)->GetDescription();
    doc.Fonts.Find(format);
    doc.Fonts.Add(format);
  }
  std::vector<BYTE> image(doc.Fonts.TableSize());
  doc.Fonts.WriteTable(image.data(), 0);
  return 0;
}
