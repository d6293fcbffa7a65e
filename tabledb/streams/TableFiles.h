// How the engine reaches its files: every stream it opens comes from one
// opener (tests hand in streams that fail on purpose). A file that must
// change as a whole is written through the platform's file replacement.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class TStream;

// Null when the file cannot be had.
using TStreamOpener = std::function<std::unique_ptr<TStream>(const std::string& FileName, WORD Mode)>;

std::unique_ptr<TStream> OpenFileStream(const std::string& FileName, WORD Mode);

// The name from the root, against the current folder when it is relative.
std::string AbsoluteFileName(const std::string& Name);
