// Seeds: a generation-5 document with one object of every kind the editor
// stores content for and a link, a template, a document using a template,
// and a generation-2 document with one picture under its 9-byte header.
#include "fuzz/FuzzTargets.h"
#include "fuzz/editor/SeedDocuments.h"
#include "ui/editwire/EditorMessages.h"

using namespace vxedit;

VX_FUZZ_SEEDS(EditorDocumentImage)() {
  return {{"full", FullDocument()},
          {"template", DocumentOfType(DOC_TEMPLATE)},
          {"usetemplate", DocumentOfType(DOC_USETEMPLATE)},
          {"generation2", SecondGeneration()}};
}
