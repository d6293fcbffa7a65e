/*
 * Opens file streams, turning a stream error into null, and completes relative names.
 */
#include "tabledb/streams/TableFiles.h"

#include "platform/files/FileCalls.h"
#include "platform/files/Streams.h"

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode) {
  try {
    return std::make_unique<TFileStream>(FileName, Mode);
  } catch (const EStreamError&) {
    return nullptr;
  }
}

std::string AbsoluteFileName(const std::string& Name) {
  // A leading slash of either kind counts as absolute; an empty folder leaves Name unchanged.
  if (!Name.empty() && (Name[0] == '/' || Name[0] == '\\')) return Name;
  const std::string folder = vxfile::FullPath(".");
  return folder.empty() ? Name : folder + "/" + Name;
}
