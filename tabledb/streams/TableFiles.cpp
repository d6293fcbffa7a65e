#include "tabledb/streams/TableFiles.h"

#include "platform/base/Streams.h"

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode) {
  try {
    return std::make_unique<TFileStream>(FileName, Mode);
  } catch (const EStreamError&) {
    return nullptr;
  }
}
