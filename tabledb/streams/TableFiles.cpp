#include "tabledb/streams/TableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/base/FileNames.h"
#include "platform/base/Streams.h"

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode) {
  try {
    return std::make_unique<TFileStream>(FileName, Mode);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

bool FlushFileToDisk(const std::string& FileName) {
  const int fd = ::open(LocalPath(FileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fdatasync(fd) == 0;
  ::close(fd);
  return flushed;
}

std::unique_ptr<TStream> ReplaceFile(const std::string& FileName, const TStreamOpener& Opener,
                                     const std::function<bool(TStream&)>& Fill) {
  const std::string target = LocalPath(FileName);
  const std::string temporary = target + ".new~";
  std::unique_ptr<TStream> stream = Opener(temporary, fmCreate);
  if (!stream) return nullptr;
  bool written = false;
  try {
    written = Fill(*stream);
  } catch (const EStreamError&) {
    written = false;
  }
  struct stat info;
  if (written && ::stat(target.c_str(), &info) == 0) ::chmod(temporary.c_str(), info.st_mode & 07777);
  if (!written || !FlushFileToDisk(temporary) || std::rename(temporary.c_str(), target.c_str()) != 0) {
    stream.reset();
    std::remove(temporary.c_str());
    return nullptr;
  }
  return stream;
}
