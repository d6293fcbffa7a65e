/*
 * Hands the shared context pointers to the model's own members, through which they reach each
 * other, and gives both tables their default format.
 */
#include "editor/model/DocumentModel.h"

namespace vxedit {

TDocumentModel::TDocumentModel(TEditorOutside& outside) {
  Context.Outside = &outside;
  Context.Buffer = &Buffer;
  Context.Fonts = &Fonts;
  Context.Paragraphs = &Paragraphs;
  Context.Links = &Links;
  Fonts.AddDefault();
  Paragraphs.AddDefault();
}

void TDocumentModel::ResetFormats() {
  Fonts.Clear();
  Fonts.AddDefault();
  Paragraphs.Clear();
  Paragraphs.AddDefault();
}

}  // namespace vxedit
