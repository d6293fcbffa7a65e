// One document: its text, format tables and links, wired to the context
// they share. The editor object holds one; tests and tools use it alone.
#pragma once

#include "editor/model/EditorBuffer.h"
#include "editor/model/EditorContext.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/EditorParagraphs.h"
#include "editor/model/HyperLinks.h"

namespace vxedit {

class TDocumentModel final {
 public:
  // An empty text with the default character and paragraph formats,
  // reaching outside through `outside`.
  explicit TDocumentModel(TEditorOutside& outside = DetachedOutside());
  TDocumentModel(const TDocumentModel&) = delete;
  TDocumentModel& operator=(const TDocumentModel&) = delete;

  // Both format tables back to their one default entry each.
  void ResetFormats();

  TEditorContext Context;
  TEditorBuffer Buffer{Context};
  TEditorFonts Fonts{Context};
  TEditorParagraphs Paragraphs{Context};
  THyperLinks Links;
};

}  // namespace vxedit
