// How the engine reaches its files: every stream it opens comes from one
// opener (tests hand in streams that fail on purpose), and a file that must
// change as a whole is rebuilt beside itself and then put in its place.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class TStream;

// Null when the file cannot be had.
using TStreamOpener = std::function<std::unique_ptr<TStream>(const std::string& FileName, WORD Mode)>;

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode);

// Writes a new copy of FileName through Fill into a file beside it, forces
// it to disk and renames it over FileName, so that a failure at any point
// leaves the old file whole. On success the stream over the new file is
// handed back (open for reading and writing); null on failure.
std::unique_ptr<TStream> ReplaceFile(const std::string& FileName, const TStreamOpener& Opener,
                                     const std::function<bool(TStream&)>& Fill);

// Asks the system to write the file's buffers to disk.
bool FlushFileToDisk(const std::string& FileName);
