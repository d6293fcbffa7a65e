// The editor's paragraph-format table read from stored records. The first
// byte picks the record form (722, 580 or 568 bytes), the next two the
// count; the rest are the records. What was read is compared, described,
// written back, and its tab stops edited.
#include <vector>

#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorParagraphFormats)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const std::uint8_t form = input.Byte() % 3;
  const std::size_t count = input.Word();
  TDocumentModel doc;
  doc.Buffer.InsertText(u"ab\r\ncd", 0, 0, 6);
  doc.Buffer.Attr[2] = 200;
  std::size_t offset = 0;
  const bool read = form == 0   ? doc.Paragraphs.ReadTable722(input.Rest(), input.RestSize(), offset, count)
                    : form == 1 ? doc.Paragraphs.ReadTable580(input.Rest(), input.RestSize(), offset, count)
                                : doc.Paragraphs.ReadTable568(input.Rest(), input.RestSize(), offset, count);
  if (!read) return 0;
  doc.Paragraphs.FormatIndexAt(0);
  for (int i = 0; i < doc.Paragraphs.Count; ++i) {
    TParagraphFormat format = doc.Paragraphs.GetItem(i)->Format;
    doc.Paragraphs.GetItem(i)->GetDescription();
    doc.Paragraphs.FindOrAdd(format);
    AddTabStop(format.Tabs, 1, 1, 1.25);
    DeleteTabStop(format.Tabs, format.Tabs[0].Position);
  }
  std::vector<BYTE> image(doc.Paragraphs.TableSize());
  doc.Paragraphs.WriteTable(image.data(), 0);
  return 0;
}
