#include "tabledb/streams/TableFiles.h"

#include <unistd.h>

#include "platform/files/Streams.h"

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode) {
  try {
    return std::make_unique<TFileStream>(FileName, Mode);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

std::string AbsoluteFileName(const std::string& Name) {
  if (!Name.empty() && (Name[0] == '/' || Name[0] == '\\')) return Name;
  char folder[4096];
  if (::getcwd(folder, sizeof folder) == nullptr) return Name;
  return std::string(folder) + "/" + Name;
}
