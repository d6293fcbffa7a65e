// Seeds: the document images of the document reader's seeds, each shown in
// an editor window.
#include "fuzz/FuzzTargets.h"
#include "fuzz/editor/SeedDocuments.h"
#include "ui/editwire/EditorMessages.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorWindow)() {
  return {{"full", FullDocument()},
          {"usetemplate", DocumentOfType(DOC_USETEMPLATE)},
          {"generation2", SecondGeneration()}};
}
