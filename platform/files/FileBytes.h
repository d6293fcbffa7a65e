// Whole files read or written in one call, through the file names of
// FileNames.h ('\' separators, any letter case).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/FileNames.h"
#include "platform/files/KeptCopy.h"

// The most one read or write moves: stream counts are 32-bit.
constexpr std::int64_t kMaxFileBytes = INT32_MAX;

// The file's bytes; nothing when it cannot be opened or read whole, or
// holds more than `limit` bytes (at most kMaxFileBytes).
std::optional<std::vector<BYTE>> ReadFileBytes(const std::string& path, std::int64_t limit);

// The same for a file that may be written in place (KeptCopy.h): a kept
// copy that a killed writer left is put back first, a live in-place write
// is waited for (kInPlaceWriteWait in all), and the file is read under a
// shared hold that keeps the next one out until it is read. `left` tells
// of a kept copy that stands, when the file is not read because it may be
// torn.
std::optional<std::vector<BYTE>> ReadFileBytesWhole(const std::string& path, std::int64_t limit,
                                                    TKeptCopyCheck& left);

// Writes the file whole through a TFileReplacement (FileReplacement.h):
// false, errno kept and the file as it was, when any step fails or size
// passes kMaxFileBytes.
bool WriteFileBytes(const std::string& path, const BYTE* bytes, std::size_t size,
                    TNameCase naming = TNameCase::AnySpelling);

// The same for text held in a string, its bytes as they are.
std::optional<std::string> ReadFileText(const std::string& path, std::int64_t limit);
bool WriteFileText(const std::string& path, std::string_view text, TNameCase naming = TNameCase::AnySpelling);
