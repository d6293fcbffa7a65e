// The parts of a scene the families of script commands and functions act
// on, as a table the scene's host fills. A family brings its own interface
// (ObjectLibrary.h, DrawingLibrary.h, ViewLibrary.h, CursorLibrary.h,
// SoundLibrary.h, or one a library of commands adds) and that interface is
// its key in the table: no list of the families is kept anywhere, so a new
// family changes nothing here. Each command and function row names the
// interface its entry reaches.
#pragma once

#include <algorithm>
#include <vector>

namespace vxscene {

class TScriptLibraries {
 public:
  // The part of the scene the family acts on; null when the table lacks
  // it, and then the family's commands carry out nothing and its functions
  // give no value.
  template <typename Library>
  Library* Of() const {
    const auto entry = Find(FamilyKey<Library>());
    return entry == entries_.end() ? nullptr : static_cast<Library*>(entry->Library);
  }

  // Hands the family's scripts this part, in place of the one they had;
  // null leaves the family out.
  template <typename Library>
  void Fill(Library* library) {
    const auto entry = Find(FamilyKey<Library>());
    if (entry != entries_.end()) entries_.erase(entry);
    if (library) entries_.push_back({FamilyKey<Library>(), library});
  }

  // Leaves every family out.
  void Clear() { entries_.clear(); }

 private:
  // Each interface's own address: one per type in the program.
  template <typename Library>
  static const void* FamilyKey() {
    static const char key = 0;
    return &key;
  }

  struct TEntry {
    const void* Family;
    // The part, stored as the family's interface and read back as one.
    void* Library;
  };

  std::vector<TEntry>::const_iterator Find(const void* family) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [family](const TEntry& entry) { return entry.Family == family; });
  }

  std::vector<TEntry> entries_;
};

}  // namespace vxscene
