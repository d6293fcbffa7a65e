// The fixed-size records hosts hand the editor windows: the page setup and
// the font-face replacement. A block shorter than the record is refused.
#include "editor/protocol/ProtocolRecords.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorProtocolRecords)(const std::uint8_t* data, std::size_t size) {
  if (size >= kPageSetupRecSize) {
    const TPageSetup setup = ReadPageSetupRec(data);
    BYTE back[kPageSetupRecSize];
    WritePageSetupRec(setup, back);
    (void)setup.EffectiveScale();
    (void)setup.EffectiveColumns();
  }
  if (size >= kFaceReplaceRecSize) {
    bool relayout = false;
    const TFaceReplaceRec rec = ReadFaceReplaceRec(data, relayout);
    (void)rec;
  }
  return 0;
}
