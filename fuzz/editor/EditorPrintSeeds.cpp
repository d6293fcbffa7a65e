// Seeds: the default page setup and one of three columns, each before the
// full document of the document reader's seeds.
#include "editor/protocol/ProtocolRecords.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/editor/SeedDocuments.h"

using namespace vxedit;
using vxfuzz::Bytes;

namespace {

Bytes SetupBefore(const TPageSetup& setup, const Bytes& document) {
  Bytes bytes(kPageSetupRecSize, 0);
  WritePageSetupRec(setup, bytes.data());
  bytes.insert(bytes.end(), document.begin(), document.end());
  return bytes;
}

}  // namespace

VX_FUZZ_SEEDS(EditorPrint)() {
  TPageSetup columns;
  columns.Columns = 3;
  columns.Scale = 50;
  return {{"default", SetupBefore(TPageSetup{}, vxfuzz::FullDocument())},
          {"columns", SetupBefore(columns, vxfuzz::FullDocument())}};
}
