// The owning doubly linked list under every list-shaped model of the system
// (DIB objects, table fields, formula tokens, document and scene items).
#pragma once

#include <cstdint>

class TItemNode {
 public:
  TItemNode() = default;
  virtual ~TItemNode() = default;
  TItemNode(const TItemNode&) = delete;
  TItemNode& operator=(const TItemNode&) = delete;

  TItemNode* Prev = nullptr;
  TItemNode* Next = nullptr;
};

// The list owns every node linked into it: Delete, DeleteAt, Clear and the
// destructor free nodes; the Remove family unlinks and hands the node back.
// Nodes passed in are trusted to belong to this list (or to none, when added).
class TLinkList {
 public:
  TLinkList() = default;
  virtual ~TLinkList();
  TLinkList(const TLinkList&) = delete;
  TLinkList& operator=(const TLinkList&) = delete;

  void Add(TItemNode* node);
  void AddFirst(TItemNode* node);
  bool InsertBefore(TItemNode* node, TItemNode* newNode);
  TItemNode* RemoveFirst();
  TItemNode* RemoveLast();
  TItemNode* Remove(TItemNode* node);
  void Delete(TItemNode* node);
  void DeleteAt(std::int32_t index);
  void Clear();
  TItemNode* GetItem(std::int32_t index) const;
  std::int32_t IndexOf(const TItemNode* node) const;
  void MoveToFirst(TItemNode* node);
  void MoveToLast(TItemNode* node);
  bool MoveUp(TItemNode* node);
  bool MoveDown(TItemNode* node);

  std::int32_t Count = 0;
  TItemNode* First = nullptr;
  TItemNode* Last = nullptr;
};
