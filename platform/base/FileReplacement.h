// A file written whole: the new bytes go into a uniquely named temporary in
// the file's folder, which is forced to disk and renamed over the file, and
// the folder is forced to disk after it. Whatever fails on the way (a write,
// a full disk, the sync, the close, the rename, the process killed), the file
// is left byte for byte as it was and no temporary stays behind; readers only
// ever see the old file or the new one, whole.
//
// A file that is a symbolic link is replaced where the link points, and keeps
// its permissions; a file that cannot be written is refused, as opening it
// for writing would be.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Streams.h"

class TFileReplacement final {
 public:
  // Throws EFCreateError when the temporary cannot be made or the file may
  // not be written (Error() tells why).
  explicit TFileReplacement(const std::string& fileName);
  // Removes the temporary unless a commit succeeded.
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // The new file's contents are written here, from position 0.
  TFileStream& Stream() { return *stream_; }

  // Puts the new file in place. Throws EWriteError on failure, the file then
  // as it was (a failing sync of the folder after the rename leaves the new
  // file in place and still throws: it may not survive a crash).
  void Commit();
  // As Commit, but hands back the stream, open on the file now in place.
  std::unique_ptr<TFileStream> CommitAndKeep();

  // The errno of the step that failed; 0 while nothing has.
  int Error() const { return error_; }
  // The file that is replaced: the link's target for a symbolic link.
  const std::string& Target() const { return target_; }

 private:
  [[noreturn]] void Refuse(const std::string& fileName, int error);
  [[noreturn]] void Fail(const char* step);
  void PutInPlace(bool closeFirst);
  void RemoveTemporary();

  std::string target_;
  std::string temporary_;
  std::unique_ptr<TFileStream> stream_;
  bool committed_ = false;
  int error_ = 0;
};

// Writes the file whole through `fill`, which writes the new contents and
// says whether it could. False (errno kept, the file as it was) when fill
// fails or throws a stream error, or any step of the replacement fails.
bool ReplaceFileWith(const std::string& fileName, const std::function<bool(TStream&)>& fill);
