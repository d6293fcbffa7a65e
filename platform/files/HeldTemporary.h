// The temporaries that the writers of a file make beside it, under a few
// names of their own: "<file>.vx9temp<digit>~" (SideFileName: where the
// whole would not fit in a folder entry, the file's name cut short, "~" and
// a digest of the whole name before the suffix). So the names that can
// belong to a file are looked up one by one, never found by reading the
// folder, and two long names that begin alike never share one. A user's
// files may have names of that shape too, so each temporary carries, from
// before it has its name, a signature: an extended attribute naming the
// temporary itself and the file it belongs to, which a copy or a renamed
// file of the user's does not carry. A writer holds each temporary it
// makes, by an open-file-description lock on it, from before it has its
// name for as long as it has a use for it (a file system that makes no file
// without a name gives it its name first, then its signature and hold at
// once); a temporary signed for the file that no one holds was left by a
// writer that was killed, and the next writer of the file removes it
// (RemoveLeftTemporaries, FileReplacement.h). A signature that cannot be
// written makes no temporary. Where the file system keeps no extended
// attributes a temporary has no name until it is committed, where the file
// system makes files without names, so a killed writer leaves nothing;
// where it makes none either, a temporary is unsigned, and one a killed
// writer left cannot be told from a user's file and stays; the same where
// the file system has no locks.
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

  // Makes a new, empty, signed temporary of `target` beside it and holds
  // it; false, errno kept, when none can be made there (EEXIST when every
  // name it may take stands).
  bool MakeBeside(const std::string& target, mode_t mode);

  // Where it stands; for a temporary without a name yet, the name it is to
  // take (which another may take first: see Name).
  const std::string& Path() const { return path_; }
  // Gives a temporary without a name yet its name (Path() after); false,
  // errno kept, when it cannot take one.
  bool Name();
  // A new descriptor open on it, for reading and writing; -1 and errno
  // when none can be had.
  int OpenAgain() const;
  // The holding descriptor, open for reading and writing.
  int Handle() const { return holder_; }
  // Whether the lock is held: false where the file system has no locks.
  bool Held() const { return held_; }

  // Removes the temporary, then lets go of it.
  void Remove();
  // The temporary has taken the file's name: it is the user's file now, and
  // no longer signed as a temporary.
  void Committed();
  // Lets go of the temporary and leaves it where it is, for the next writer
  // of the file to find.
  void LetGo();

 private:
  std::string path_, target_;
  int holder_ = -1;
  bool held_ = false;
  bool unnamed_ = false;
};

// The names a temporary of `target` may take, as paths beside it.
std::vector<std::string> TemporaryNamesOf(const std::string& target);
// Whether `name`, a name in the folder of `target`, is one a temporary of it
// may take (which does not make it one: see IsSignedTemporary).
bool IsTemporaryName(const std::string& name, const std::string& target);
// Those of the names that something stands at now, as paths: each name
// looked up, the folder not read.
std::vector<std::string> TemporaryNamesBeside(const std::string& target);

// Holds the temporary at `path` for removal: a descriptor open on it with
// the lock taken, or -1 when a live writer holds it, the file system has no
// locks, or it cannot be opened for writing.
int TakeLeftTemporary(const std::string& path);
// Whether the file open on `fd`, at `path`, carries the signature of a
// temporary of that name, made for the file named `target` (its name in the
// folder; where `target` is empty, for any file).
bool IsSignedTemporary(int fd, const std::string& path, const std::string& target = {});
// Whether the name still leads to the file open on `fd`: false with ENOENT
// when it leads nowhere or to another file, with another errno when this
// cannot be told.
bool StillNamed(int fd, const std::string& path);
