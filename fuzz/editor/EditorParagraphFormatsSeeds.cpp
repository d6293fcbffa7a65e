// Seeds: a written table of the default format and one with borders, a
// bullet and a tab stop; the older forms in their own layouts.
#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"

using namespace vxedit;

namespace {

// A 568- or 580-byte record of indents and default tab stops.
vxfuzz::Bytes OldRecord(std::size_t size) {
  vxfuzz::Bytes record(size, 0);
  DoubleToReal48(0.5, &record[6]);
  record[20] = 1;
  le::Put32(&record[39], 0xFFFFFF);
  for (int i = 0; i < kTabStopCount; ++i) {
    DoubleToReal48(0.5 * i, &record[std::size_t(109 + 9 * i)]);
    record[std::size_t(109 + 9 * i + 8)] = 1;
  }
  return record;
}

}  // namespace

VX_FUZZ_SEEDS(EditorParagraphFormats)() {
  TDocumentModel doc;
  TParagraphFormat format;
  format.LeftIndent = 0.5;
  format.Borders[1].Style = 0x11;
  format.Bullet.On = 1;
  AddTabStop(format.Tabs, 2, 1, 1.25);
  doc.Paragraphs.Add(format);
  Bytes table(doc.Paragraphs.TableSize());
  doc.Paragraphs.WriteTable(table.data(), 0);
  Bytes current = Prefixed(0, {2, 0});
  current.insert(current.end(), table.begin(), table.end());
  Bytes form580 = Prefixed(1, {1, 0});
  const Bytes record580 = OldRecord(kParagraphFormat580Size);
  form580.insert(form580.end(), record580.begin(), record580.end());
  Bytes form568 = Prefixed(2, {1, 0});
  const Bytes record568 = OldRecord(kParagraphFormat568Size);
  form568.insert(form568.end(), record568.begin(), record568.end());
  return {{"form722", current}, {"form580", form580}, {"form568", form568}};
}
