/*
 * Stores untyped pointers in a vector and keeps a separate capacity figure that grows in fixed
 * steps. Additions grow that figure before storing, and Count() never exceeds it. Index and size
 * arguments are checked before the items are touched, so a rejected call leaves the list as it
 * was. The items themselves are never freed here.
 */
#include "platform/vcl/core/List.h"

#include <algorithm>
#include <utility>

namespace {

std::string OutOfBoundsText(const char* what, int data) {
  return std::string("List ") + what + " out of bounds (" + std::to_string(data) + ")";
}

[[noreturn]] void RaiseListError(const char* what, int data) {
  throw EListError(OutOfBoundsText(what, data));
}

}  // namespace

std::string ListIndexErrorText(int index) { return OutOfBoundsText("index", index); }

void RaiseListIndexError(int index) { RaiseListError("index", index); }

void TList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
}

void TList::Grow() {
  // Steps are 4 up to a capacity of 8, 16 up to 64, then a quarter: 0, 4, 8, 12, 28, 44, 60, 76,
  // 95.
  int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
  SetCapacity(capacity_ + delta);
}

int TList::Add(void* item) {
  if (Count() == capacity_) Grow();
  items_.push_back(item);
  return Count() - 1;
}

void TList::Insert(int index, void* item) {
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  if (Count() == capacity_) Grow();
  items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

int TList::Remove(void* item) {
  int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

int TList::IndexOf(const void* item) const {
  auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : int(found - items_.begin());
}

void TList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(newIndex);
  // Items checks curIndex, so both indexes are known to be good before the erase. newIndex counts
  // in the list without the item: moving 0 to 2 in A B C D gives B C A D.
  void* item = Items(curIndex);
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, item);
}

// The class library's quick sort: the middle item is the pivot; equal items
// may change places, and callers rely on the exact order this yields.
void TList::QuickSort(int left, int right, TListSortCompare compare) {
  do {
    int i = left;
    int j = right;
    // The pivot is held by value, so swaps cannot change it. The scans below have no bounds test:
    // compare must be a consistent order that gives 0 for an item against itself.
    void* pivot = items_[std::size_t(left + right) >> 1];
    do {
      while (compare(items_[i], pivot) < 0) ++i;
      while (compare(items_[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(items_[i], items_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (left < j) QuickSort(left, j, compare);
    // The left part was sorted by recursion; the loop goes on with the right part.
    left = i;
  } while (left < right);
}

void TList::Sort(TListSortCompare compare) {
  if (Count() > 0) QuickSort(0, Count() - 1, compare);
}

void TList::Clear() {
  // The count must drop first, since SetCapacity rejects a capacity below Count().
  SetCount(0);
  SetCapacity(0);
}

void TList::Pack() {
  // Going backwards, a deletion shifts only items already looked at.
  for (int i = Count() - 1; i >= 0; --i) {
    if (items_[i] == nullptr) Delete(i);
  }
}

TList* TList::Expand() {
  if (Count() == capacity_) Grow();
  return this;
}

void* TList::First() const { return Items(0); }

// On an empty list this asks for index -1 and raises the index error.
void* TList::Last() const { return Items(Count() - 1); }

void* TList::Items(int index) const {
  CheckIndex(index);
  return items_[index];
}

void TList::SetItems(int index, void* item) {
  CheckIndex(index);
  items_[index] = item;
}

void TList::SetCount(int count) {
  if (count < 0 || count > MaxListSize) RaiseListError("count", count);
  if (count > capacity_) SetCapacity(count);
  if (count > Count()) {
    items_.resize(std::size_t(count), nullptr);
  } else {
    for (int i = Count() - 1; i >= count; --i) Delete(i);
  }
}

void TList::SetCapacity(int capacity) {
  if (capacity < Count() || capacity > MaxListSize) RaiseListError("capacity", capacity);
  capacity_ = capacity;
  // reserve never shrinks the vector, so a lower capacity changes only the reported figure.
  items_.reserve(std::size_t(capacity));
}
