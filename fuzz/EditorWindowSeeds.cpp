// Seeds: the document images of the document reader's seeds, each shown in
// an editor window.
#include "fuzz/SeedDocuments.h"
#include "ui/editwire/EditorMessages.h"

using namespace vxedit;

vxfuzz::Seeds vxfuzz::MakeSeeds() {
  return {{"full", FullDocument()},
          {"usetemplate", DocumentOfType(DOC_USETEMPLATE)},
          {"generation2", SecondGeneration()}};
}
