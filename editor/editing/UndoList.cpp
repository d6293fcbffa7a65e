/*
 * Keeps undo steps as whole-document images in a linked list, taken before a change and loaded
 * back by Undo, which uses up the step.
 */
#include "editor/editing/UndoList.h"

#include "editor/files/DocumentImage.h"

namespace vxedit {

TUndoInfo::TUndoInfo(DWORD topPosition, DWORD caret, HGLOBAL image, bool saved)
    : TopPosition(topPosition), Caret(caret), Image(image), Saved(saved) {}

TUndoInfo::~TUndoInfo() { GlobalFree(Image); }

bool TUndoOperator::TakeSnapshot() {
  // Also clears what an earlier call pushed out, so DropSnapshot can bring back only the node
  // displaced by the latest snapshot.
  pushedOut_.reset(Count >= Limit ? static_cast<TUndoInfo*>(RemoveFirst()) : nullptr);
  const HGLOBAL image = SaveImage(view_.State().Document.Context, view_.State().Objects);
  if (image == 0) {
    pushedOut_.reset();
    return false;
  }
  Add(new TUndoInfo(view_.State().TopPosition(), view_.State().Caret(), image,
                    view_.State().Modified() == 0));
  return true;
}

bool TUndoOperator::Undo() {
  TUndoInfo* node = Newest();
  if (node == nullptr) return false;
  pushedOut_.reset();
  // Taken out of the list but deleted only after the load, which still needs its image.
  Remove(node);
  const bool loaded = LoadImageBlock(view_.State().Document.Context, view_.State().Objects, node->Image);
  if (loaded) {
    // Caret, top line and modified state are restored after this call, as a loaded document starts
    // afresh.
    view_.DocumentLoaded();
    view_.SetCaretTop(node->TopPosition);
    view_.SetCaret(node->Caret);
    view_.State().SetModified(node->Saved ? 0 : -1);
  }
  delete node;
  return loaded;
}

void TUndoOperator::DropSnapshot() {
  if (Last == nullptr) return;
  Delete(Last);
  if (pushedOut_ != nullptr) AddFirst(pushedOut_.release());
}

void TUndoOperator::MarkSaved() {
  for (TItemNode* node = First; node != nullptr; node = node->Next)
    static_cast<TUndoInfo*>(node)->Saved = false;
}

}  // namespace vxedit
