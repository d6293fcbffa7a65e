// The temporaries that the writers of a file make: "<file>.<8 letters or
// digits>~" beside the file, or, where its folder takes none, in the user's
// cache folder as "<file>-<16 hex digits of its path>.<8 letters or
// digits>~". A writer holds each temporary it makes, by an
// open-file-description lock on it, for as long as it has a use for it; a
// temporary that no one holds was left by a writer that was killed, and the
// next writer of the file removes it (RemoveLeftTemporaries,
// FileReplacement.h).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class THeldTemporary final {
 public:
  THeldTemporary() = default;
  // Removes the temporary unless it was let go.
  ~THeldTemporary();
  THeldTemporary(const THeldTemporary&) = delete;
  THeldTemporary& operator=(const THeldTemporary&) = delete;

  // Makes a new, empty temporary of `target` and holds it; false, errno
  // kept, when none can be made there.
  bool MakeBeside(const std::string& target, mode_t mode);
  bool MakeInCache(const std::string& target, mode_t mode);

  const std::string& Path() const { return path_; }
  // The holding descriptor, open for reading and writing.
  int Handle() const { return holder_; }

  // Removes the temporary, then lets go of it.
  void Remove();
  // Lets go of the temporary and leaves it where it is: renamed over the
  // file, or left for the next writer of the file to find.
  void LetGo();

 private:
  bool Make(const std::string& stem, mode_t mode);

  std::string path_;
  int holder_ = -1;
};

// Where the temporaries of `target` may stand: the folder and the part of
// a name before its random letters, beside the file first, then in the
// cache folder (left out when there is none).
struct TTemporaryPlace {
  std::string folder;
  std::string stem;
};
std::vector<TTemporaryPlace> TemporaryPlacesOf(const std::string& target);
// Whether `name`, a name in a place's folder, is a temporary of that place.
bool IsTemporaryName(const std::string& name, const TTemporaryPlace& place);

// Holds the temporary at `path` for removal: a descriptor open on it with
// the lock taken, or -1 when a live writer holds it (or it cannot be had).
int TakeLeftTemporary(const std::string& path);
