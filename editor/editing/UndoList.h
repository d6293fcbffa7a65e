// The undo list of an editor: whole-document snapshots, the newest last,
// at most ten of them.
#pragma once

#include <memory>

#include "editor/editing/EditorView.h"
#include "foundation/lists/LinkList.h"
#include "platform/base/GlobalMemory.h"

namespace vxedit {

constexpr int kUndoLimit = 10;

// One snapshot: where the view stood and the document image of that state.
class TUndoInfo final : public TItemNode {
 public:
  TUndoInfo(DWORD topPosition, DWORD caret, HGLOBAL image, bool saved);
  ~TUndoInfo() override;

  DWORD TopPosition;  // first character of the first visible line
  DWORD Caret;
  HGLOBAL Image;  // owned
  // The state is the one last saved or loaded: undoing back to it leaves
  // the document unmodified.
  bool Saved;
};

class TUndoOperator final : public TLinkList {
 public:
  explicit TUndoOperator(TEditorView& view) : view_(view) {}

  // False when the image could not be had; editing goes on without it.
  bool TakeSnapshot();
  // Back to the newest snapshot; false when there is none.
  bool Undo();
  // Forgets the newest snapshot: the change it was taken for did nothing.
  void DropSnapshot();
  // The document was saved or loaded: no snapshot holds that state now.
  void MarkSaved();

  int Limit = kUndoLimit;

 private:
  TUndoInfo* Newest() const { return static_cast<TUndoInfo*>(Last); }

  TEditorView& view_;
  // The oldest snapshot the newest one pushed out of a full list: dropping
  // the newest brings it back, so a change that did nothing leaves the
  // list as it was.
  std::unique_ptr<TUndoInfo> pushedOut_;
};

}  // namespace vxedit
