/*
 * Implements a general list of strings with attached objects, and an in-memory list that can keep
 * itself sorted. The base class builds text, comma text, name=value access and file transfer on a
 * few virtual primitives such as Get, Insert and Delete, so a descendant's own rules apply to them
 * too. The in-memory list brackets each change with Changing and Changed, which stay silent while
 * an update is open. Its sorted mode depends on the items staying in CompareStrings order, because
 * lookups then use binary search.
 */
#include "platform/vcl/core/Strings.h"

#include <algorithm>
#include <utility>

#include "platform/files/FileReplacement.h"
#include "platform/files/Streams.h"
#include "platform/vcl/core/List.h"
#include "platform/vcl/core/UpdateScope.h"

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool IsBlankOrControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= ' ';
}

bool NeedsQuotes(const std::string& item) {
  for (char c : item) {
    // A NUL ends the check, so only the characters before it decide; an empty item needs no
    // quotes.
    if (c == '\0') return false;
    if (IsBlankOrControl(c) || c == kQuote || c == kDelimiter) return true;
  }
  return false;
}

std::string Quoted(const std::string& item) {
  std::string result(1, kQuote);
  for (char c : item) {
    result += c;
    // A quote inside the item is doubled, which ExtractQuoted turns back into one.
    if (c == kQuote) result += kQuote;
  }
  return result + kQuote;
}

// The quoted item starting at text[at]; at moves past its closing quote.
// An item without a closing quote runs to the end of the text.
std::string ExtractQuoted(std::string_view text, std::size_t& at) {
  std::string item;
  ++at;
  while (at < text.size()) {
    char c = text[at++];
    if (c != kQuote) {
      item += c;
    } else if (at < text.size() && text[at] == kQuote) {
      item += kQuote;
      ++at;
    } else {
      break;
    }
  }
  return item;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlankOrControl(text[at])) ++at;
  return at;
}

// Text as a NUL-terminated string sees it.
std::string_view UpToNul(const std::string& text) { return std::string_view(text.c_str()); }

[[noreturn]] void StringListError(const std::string& message) { throw EStringListError(message); }

}  // namespace

int TStrings::Add(const std::string& text) {
  int index = GetCount();
  Insert(index, text);
  return index;
}

int TStrings::AddObject(const std::string& text, void* object) {
  int index = Add(text);
  // The index comes from Add and not from the old count, as a descendant may place the text
  // elsewhere.
  PutObject(index, object);
  return index;
}

void TStrings::AddStrings(const TStrings& strings) {
  UpdateScope<TStrings> scope(*this);
  for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Strings(i), strings.Objects(i));
}

void TStrings::InsertObject(int index, const std::string& text, void* object) {
  Insert(index, text);
  PutObject(index, object);
}

void TStrings::Put(int index, const std::string& text) {
  // The object is saved before Delete drops it, so replacing the text keeps the object attached.
  void* object = GetObject(index);
  Delete(index);
  InsertObject(index, text, object);
}

void TStrings::Exchange(int index1, int index2) {
  UpdateScope<TStrings> scope(*this);
  // Both parts of the first item are saved because the next two calls overwrite them.
  std::string text = Strings(index1);
  void* object = Objects(index1);
  SetStrings(index1, Strings(index2));
  SetObjects(index1, Objects(index2));
  SetStrings(index2, text);
  SetObjects(index2, object);
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  UpdateScope<TStrings> scope(*this);
  std::string text = Get(curIndex);
  void* object = GetObject(curIndex);
  Delete(curIndex);
  // newIndex counts in the list after the deletion: moving 0 to 2 in a b c gives b c a.
  InsertObject(newIndex, text, object);
}

int TStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (CompareStrings(Get(i), text) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(void* object) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetObject(i) == object) return i;
  }
  return -1;
}

bool TStrings::Equals(const TStrings& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i) {
    // This is an exact comparison, unlike IndexOf, which goes through CompareStrings; objects are
    // not compared.
    if (Get(i) != other.Get(i)) return false;
  }
  return true;
}

void TStrings::Assign(const TPersistent* source) {
  auto strings = dynamic_cast<const TStrings*>(source);
  // A source that is not a string list is left to the inherited Assign, before anything is
  // cleared.
  if (strings == nullptr) return TPersistent::Assign(source);
  UpdateScope<TStrings> scope(*this);
  Clear();
  AddStrings(*strings);
}

void TStrings::BeginUpdate() {
  // The state changes before the count rises, so that TStringList::Changing still sees a count of
  // zero and fires. Nested calls only count.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // The count falls first, so the outermost call lets Changed fire once for the whole batch.
  --updateCount_;
  if (updateCount_ == 0) SetUpdateState(false);
}

std::string TStrings::Text() const {
  std::string text;
  // Every line gets a break, the last one too. SetText adds no item for a final break, so a
  // trailing empty line survives the round trip.
  for (int i = 0; i < GetCount(); ++i) text += Get(i) + "\r\n";
  return text;
}

void TStrings::SetText(const std::string& value) {
  UpdateScope<TStrings> scope(*this);
  Clear();
  std::string_view text = UpToNul(value);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    Add(std::string(text.substr(at, end - at)));
    at = end;
    // CR, LF and CR LF each count as one break. For a, CR LF, CR LF, b the items are a, an empty
    // one, and b.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
}

std::string TStrings::CommaText() const {
  // A single empty item is written as two quotes, since empty text would be read back as a list
  // without items.
  if (GetCount() == 1 && Get(0).empty()) return std::string(2, kQuote);
  std::string text;
  for (int i = 0; i < GetCount(); ++i) {
    std::string item = Get(i);
    if (i > 0) text += kDelimiter;
    text += NeedsQuotes(item) ? Quoted(item) : item;
  }
  return text;
}

void TStrings::SetCommaText(const std::string& value) {
  UpdateScope<TStrings> scope(*this);
  Clear();
  std::string_view text = UpToNul(value);
  std::size_t at = SkipBlanks(text, 0);
  while (at < text.size()) {
    if (text[at] == kQuote) {
      Add(ExtractQuoted(text, at));
    } else {
      // An unquoted item ends at a blank as well as at a comma, so a b gives two items. For a,,b
      // the second pass starts on a comma and adds an empty item.
      std::size_t start = at;
      while (at < text.size() && static_cast<unsigned char>(text[at]) > ' ' && text[at] != kDelimiter) ++at;
      Add(std::string(text.substr(start, at - start)));
    }
    at = SkipBlanks(text, at);
    if (at < text.size() && text[at] == kDelimiter) {
      // A delimiter that ends the text stands before one more, empty item.
      if (at + 1 == text.size()) Add("");
      at = SkipBlanks(text, at + 1);
    }
  }
}

std::string TStrings::Names(int index) const {
  std::string item = Get(index);
  std::size_t equals = item.find('=');
  return equals == std::string::npos ? std::string() : item.substr(0, equals);
}

int TStrings::IndexOfName(const std::string& name) const {
  for (int i = 0; i < GetCount(); ++i) {
    std::string item = Get(i);
    std::size_t equals = item.find('=');
    // Items without an equals sign are skipped, even when the whole item matches the name.
    if (equals != std::string::npos && CompareStrings(std::string_view(item).substr(0, equals), name) == 0)
      return i;
  }
  return -1;
}

std::string TStrings::Values(const std::string& name) const {
  int index = IndexOfName(name);
  // An absent name and a name with nothing after its equals sign both give an empty string.
  if (index < 0) return {};
  std::string item = Get(index);
  // The search cannot fail, as IndexOfName returns only items with an equals sign. The first sign
  // splits: a=b=c has the value b=c.
  return item.substr(item.find('=') + 1);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
  int index = IndexOfName(name);
  // Setting an empty value deletes the entry, or does nothing when there is none.
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  // A placeholder is added first so that new and existing names share the same Put.
  if (index < 0) index = Add("");
  Put(index, name + "=" + value);
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const { return AnsiCompareText(a, b); }

void TStrings::LoadFromStream(TStream& stream) {
  UpdateScope<TStrings> scope(*this);
  // Loading starts at the stream's current position, not at its beginning.
  std::int64_t size = stream.Size() - stream.Position();
  std::string text(std::size_t(std::max<std::int64_t>(size, 0)), '\0');
  std::int32_t got = stream.Read(text.data(), std::int32_t(text.size()));
  // Read may deliver less than asked for; the unused tail is cut off, and a negative result counts
  // as zero.
  text.resize(std::size_t(std::max(got, 0)));
  SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
  std::string text = Text();
  stream.WriteBuffer(text.data(), std::int32_t(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const {
  TFileReplacement file(fileName);
  SaveToStream(file.Stream());
  // Commit comes last: an exception while writing leaves before it is reached.
  file.Commit();
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) StringListError(ListIndexErrorText(index));
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) {
    Changing();
  } else {
    Changed();
  }
}

int TStringList::Add(const std::string& text) { return AddObject(text, nullptr); }

int TStringList::AddObject(const std::string& text, void* object) {
  int index = GetCount();
  // Find sets index even when it finds nothing, and that is the place which keeps the order. An
  // unsorted list skips it and appends at the count.
  if (sorted_ && Find(text, index)) {
    // The existing index is returned and the new object is dropped.
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) StringListError("String list does not allow duplicates");
  }
  InsertItem(index, text, object);
  return index;
}

void TStringList::Insert(int index, const std::string& text) {
  // A position chosen by the caller could break the order that Find relies on; AddObject goes
  // straight to InsertItem instead.
  if (sorted_) StringListError("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) StringListError(ListIndexErrorText(index));
  InsertItem(index, text, nullptr);
}

void TStringList::InsertItem(int index, const std::string& text, void* object) {
  // Callers have already checked the index. OnChanging runs while the list is still in its old
  // state.
  Changing();
  items_.insert(items_.begin() + index, Item{text, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list raises no events.
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[index].text;
}

void* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].object;
}

void TStringList::Put(int index, const std::string& text) {
  // Replacing text in place could put a sorted list out of order, so it is refused.
  if (sorted_) StringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[index].text = text;
  Changed();
}

void TStringList::PutObject(int index, void* object) {
  CheckIndex(index);
  // Replacing only the object still raises both events.
  Changing();
  items_[index].object = object;
  Changed();
}

bool TStringList::Find(const std::string& text, int& index) const {
  bool found = false;
  int low = 0;
  int high = GetCount() - 1;
  while (low <= high) {
    int middle = (low + high) >> 1;
    int comparison = CompareStrings(items_[middle].text, text);
    if (comparison < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (comparison == 0) {
        found = true;
        // Without dupAccept the first hit ends the loop, as low now exceeds high. With dupAccept
        // the search goes on to the left: b in a b b c is hit at 1, then a at 0 moves low to 1,
        // the first of the equals.
        if (duplicates_ != dupAccept) low = middle;
      }
    }
  }
  // When nothing matched, low is the first item greater than text, or the count if there is none.
  index = low;
  return found;
}

int TStringList::IndexOf(const std::string& text) const {
  // Binary search is valid only on a sorted list; otherwise every item is tried in turn.
  if (!sorted_) return TStrings::IndexOf(text);
  int index = -1;
  return Find(text, index) ? index : -1;
}

int TStringList::CompareItems(const TStringList& list, int index1, int index2) {
  return list.CompareStrings(list.items_[index1].text, list.items_[index2].text);
}

// The class library's quick sort over indexes: the pivot follows its item
// when that is swapped; equal items may change places.
void TStringList::QuickSort(int left, int right, TStringListSortCompare compare) {
  do {
    int i = left;
    int j = right;
    int pivot = (left + right) >> 1;
    do {
      while (compare(*this, i, pivot) < 0) ++i;
      while (compare(*this, j, pivot) > 0) --j;
      if (i <= j) {
        std::swap(items_[i], items_[j]);
        // compare takes positions, so the pivot's index must follow its item when the swap moves
        // it.
        if (pivot == i) {
          pivot = j;
        } else if (pivot == j) {
          pivot = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (left < j) QuickSort(left, j, compare);
    left = i;
  } while (left < right);
}

void TStringList::Sort() { CustomSort(CompareItems); }

void TStringList::CustomSort(TStringListSortCompare compare) {
  // A sorted list is left alone, since another order would mislead Find.
  if (sorted_ || GetCount() <= 1) return;
  Changing();
  QuickSort(0, GetCount() - 1, compare);
  Changed();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  // Sorting must come before the flag is set, because CustomSort does nothing once sorted_ is
  // true. Duplicates already in the list stay, and turning the flag off keeps the present order.
  if (sorted) Sort();
  sorted_ = sorted;
}
