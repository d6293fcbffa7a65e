// Lists of 8-bit strings with attached objects: the abstract TStrings with
// the text forms every list shares, and TStringList with sorting,
// duplicates and change events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/components/Persistent.h"
#include "platform/vcl/core/SysUtils.h"

class TStream;

class EStringListError final : public Exception {
 public:
  using Exception::Exception;
};

class TStrings : public TPersistent {
 public:
  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& text) { Put(index, text); }
  void* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, void* object) { PutObject(index, object); }

  virtual int Add(const std::string& text);
  virtual int AddObject(const std::string& text, void* object);
  virtual void AddStrings(const TStrings& strings);
  virtual void Insert(int index, const std::string& text) = 0;
  void InsertObject(int index, const std::string& text, void* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int index1, int index2);
  virtual void Move(int curIndex, int newIndex);
  // First index whose string equals text in CompareStrings' order; -1 when absent.
  virtual int IndexOf(const std::string& text) const;
  int IndexOfObject(void* object) const;
  bool Equals(const TStrings& other) const;
  void Assign(const TPersistent* source) override;

  // Events and repaints wait until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();

  // Every line followed by CR LF.
  virtual std::string Text() const;
  // Lines end at CR, LF or CR LF; a final line break adds no empty line;
  // the text ends at its first NUL.
  virtual void SetText(const std::string& text);
  // Items joined by ',', each in double quotes (inner quotes doubled) when it
  // holds a blank, a control character, a quote or a comma; a single empty
  // item gives "".
  std::string CommaText() const;
  // Items separated by commas or blanks; quoted items keep their blanks.
  void SetCommaText(const std::string& text);

  // "name=value" items: the name is what stands before the first '='.
  std::string Names(int index) const;
  std::string Values(const std::string& name) const;
  // An empty value deletes the item; a new name is added at the end.
  void SetValues(const std::string& name, const std::string& value);
  int IndexOfName(const std::string& name) const;

  virtual void LoadFromStream(TStream& stream);
  virtual void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

 protected:
  virtual std::string Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual void Put(int index, const std::string& text);
  virtual void* GetObject(int index) const { return nullptr; }
  virtual void PutObject(int index, void* object) {}
  // Called with true by the outermost BeginUpdate, with false by its EndUpdate.
  virtual void SetUpdateState(bool updating) {}
  virtual int CompareStrings(std::string_view a, std::string_view b) const;
  int UpdateCount() const { return updateCount_; }

 private:
  int updateCount_ = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList final : public TStrings {
 public:
  using TStringListSortCompare = int (*)(const TStringList& list, int index1, int index2);

  int Add(const std::string& text) override;
  int AddObject(const std::string& text, void* object) override;
  void Insert(int index, const std::string& text) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  int IndexOf(const std::string& text) const override;
  // Binary search of a sorted list: true when found; index is where the
  // text stands or would be inserted.
  virtual bool Find(const std::string& text, int& index) const;
  virtual void Sort();
  virtual void CustomSort(TStringListSortCompare compare);

  bool Sorted() const { return sorted_; }
  // Switching on sorts the list.
  void SetSorted(bool sorted);
  // Applies to sorted lists only.
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  std::string Get(int index) const override;
  int GetCount() const override { return int(items_.size()); }
  void Put(int index, const std::string& text) override;
  void* GetObject(int index) const override;
  void PutObject(int index, void* object) override;
  void SetUpdateState(bool updating) override;
  virtual void Changed();
  virtual void Changing();
  virtual void InsertItem(int index, const std::string& text, void* object);

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };

  void CheckIndex(int index) const;
  static int CompareItems(const TStringList& list, int index1, int index2);
  void QuickSort(int left, int right, TStringListSortCompare compare);

  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
};
