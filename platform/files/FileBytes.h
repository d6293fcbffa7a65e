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

// The most one read or write moves: stream counts are 32-bit.
constexpr std::int64_t kMaxFileBytes = INT32_MAX;

// The file's bytes; nothing when it cannot be opened or read whole, or
// holds more than `limit` bytes (at most kMaxFileBytes).
std::optional<std::vector<BYTE>> ReadFileBytes(const std::string& path, std::int64_t limit);

// Writes the file whole through a TFileReplacement (FileReplacement.h):
// false, errno kept and the file as it was, when any step fails or size
// passes kMaxFileBytes.
bool WriteFileBytes(const std::string& path, const BYTE* bytes, std::size_t size);

// The same for text held in a string, its bytes as they are.
std::optional<std::string> ReadFileText(const std::string& path, std::int64_t limit);
bool WriteFileText(const std::string& path, std::string_view text);
