/*
 * Keeps First, Last, Count and the links of both directions in step through each change. Moves are
 * built from an unlink followed by an insert, so the primitives deal with the ends of the list. An
 * unlinked node keeps its old Prev and Next; the adding methods overwrite both.
 */
#include "foundation/lists/LinkList.h"

TLinkList::~TLinkList() { Clear(); }

void TLinkList::Add(TItemNode* node) {
  node->Prev = Last;
  node->Next = nullptr;
  if (Last != nullptr) {
    Last->Next = node;
  } else {
    First = node;
  }
  Last = node;
  ++Count;
}

void TLinkList::AddFirst(TItemNode* node) {
  node->Next = First;
  node->Prev = nullptr;
  if (First != nullptr) {
    First->Prev = node;
  } else {
    Last = node;
  }
  First = node;
  ++Count;
}

bool TLinkList::InsertBefore(TItemNode* node, TItemNode* newNode) {
  // The caller still owns newNode when false comes back.
  if (node == nullptr) return false;
  if (node == First) {
    AddFirst(newNode);
    return true;
  }
  // node is not First here, so it has a predecessor, which must be read before node->Prev is
  // overwritten.
  newNode->Prev = node->Prev;
  newNode->Next = node;
  node->Prev->Next = newNode;
  node->Prev = newNode;
  ++Count;
  return true;
}

TItemNode* TLinkList::RemoveFirst() {
  TItemNode* node = First;
  if (node == nullptr) return nullptr;
  First = node->Next;
  if (First != nullptr) {
    First->Prev = nullptr;
  } else {
    Last = nullptr;
  }
  --Count;
  return node;
}

TItemNode* TLinkList::RemoveLast() {
  TItemNode* node = Last;
  if (node == nullptr) return nullptr;
  Last = node->Prev;
  if (Last != nullptr) {
    Last->Next = nullptr;
  } else {
    First = nullptr;
  }
  --Count;
  return node;
}

TItemNode* TLinkList::Remove(TItemNode* node) {
  if (node == nullptr) return nullptr;
  if (node == First) return RemoveFirst();
  if (node == Last) return RemoveLast();
  // Both neighbours exist, since the first and last nodes were handled above.
  node->Prev->Next = node->Next;
  node->Next->Prev = node->Prev;
  --Count;
  return node;
}

void TLinkList::Delete(TItemNode* node) { delete Remove(node); }

void TLinkList::DeleteAt(std::int32_t index) {
  if (TItemNode* node = GetItem(index)) Delete(node);
}

// Frees from the end backwards; RemoveLast lowers Count, which ends the loop.
void TLinkList::Clear() {
  while (Count > 0) delete RemoveLast();
  First = nullptr;
  Last = nullptr;
}

TItemNode* TLinkList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count) return nullptr;
  TItemNode* node = First;
  while (index-- > 0) node = node->Next;
  return node;
}

std::int32_t TLinkList::IndexOf(const TItemNode* node) const {
  if (node == nullptr) return -1;
  std::int32_t index = 0;
  for (const TItemNode* n = First; n != nullptr; n = n->Next, ++index) {
    if (n == node) return index;
  }
  return -1;
}

void TLinkList::MoveToFirst(TItemNode* node) {
  Remove(node);
  AddFirst(node);
}

void TLinkList::MoveToLast(TItemNode* node) {
  Remove(node);
  Add(node);
}

bool TLinkList::MoveUp(TItemNode* node) {
  if (Count < 2 || node == nullptr || node == First) return false;
  // Read before the unlink, to mark the place: in 1 2 3, moving 3 up removes it and inserts it
  // before 2, giving 1 3 2.
  TItemNode* previous = node->Prev;
  Remove(node);
  InsertBefore(previous, node);
  return true;
}

bool TLinkList::MoveDown(TItemNode* node) {
  if (Count < 2 || node == nullptr || node == Last || node->Next == nullptr) return false;
  // The follower moves instead of node: in 1 2 3, moving 1 down takes out 2 and puts it before 1,
  // giving 2 1 3.
  TItemNode* next = node->Next;
  Remove(next);
  InsertBefore(node, next);
  return true;
}
