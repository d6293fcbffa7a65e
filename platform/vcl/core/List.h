// The class library's list of untyped pointers, with its growth steps, its
// quick sort and its errors.
#pragma once

#include <vector>

#include "platform/vcl/core/SysUtils.h"

class EListError final : public Exception {
 public:
  using Exception::Exception;
};

// "List index out of bounds (5)", as the class library words it.
std::string ListIndexErrorText(int index);
[[noreturn]] void RaiseListIndexError(int index);

constexpr int MaxListSize = 0x7FFFFFFF / 16;

using TListSortCompare = int (*)(void* item1, void* item2);

class TList final {
 public:
  TList() = default;
  virtual ~TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  // Returns the index the item had, -1 when absent.
  int Remove(void* item);
  int IndexOf(const void* item) const;
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void Sort(TListSortCompare compare);
  void Clear();
  // Drops the nil items.
  void Pack();
  TList* Expand();
  void* First() const;
  void* Last() const;

  void* Items(int index) const;
  void SetItems(int index, void* item);
  int Count() const { return int(items_.size()); }
  // Growing fills with nil; shrinking deletes from the end.
  void SetCount(int count);
  int Capacity() const { return capacity_; }
  void SetCapacity(int capacity);

 private:
  void CheckIndex(int index) const;
  void Grow();
  void QuickSort(int left, int right, TListSortCompare compare);

  std::vector<void*> items_;
  int capacity_ = 0;
};
