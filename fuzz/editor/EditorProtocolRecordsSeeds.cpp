// Seeds: the default page setup, and a face replacement record.
#include <cstring>

#include "editor/protocol/ProtocolRecords.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorProtocolRecords)() {
  Bytes setup(kFaceReplaceRecSize, 0);
  WritePageSetupRec(TPageSetup{}, setup.data());
  Bytes face(kFaceReplaceRecSize, 0);
  std::memcpy(face.data(), "Arial", 5);
  std::memcpy(face.data() + 129, "Tahoma", 6);
  face[272] = 1;
  return {{"setup", setup}, {"face", face}, {"short", Bytes(10, 0)}};
}
