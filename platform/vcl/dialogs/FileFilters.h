// The pieces of the open and save dialogs that are plain text: the filter
// list, matching a file name against a filter's patterns, and the path a
// typed name stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TFileFilter {
  std::string Description;
  std::vector<std::string> Patterns;  // "*.ydf", "*.jpg", ...
};

// Description and pattern parts in turns, each ended by a NUL, the list by
// a second NUL; at most `limit` bytes are read. A description without its
// pattern part is dropped.
std::vector<TFileFilter> ParseFileFilters(const char* list, std::size_t limit);

// Whether a file name matches one of the patterns: '*' any run of
// characters, '?' one character, ASCII letters in any case; "*.*" matches
// every name, with or without a dot.
bool MatchesFileFilter(std::string_view name, const TFileFilter& filter);

// The path a typed name stands for: a name beginning with '/' as it is,
// any other joined to `folder`. Nothing in it is expanded.
std::string ResolveTypedName(const std::string& folder, const std::string& typed);

// The path with `extension` (with or without its dot) added when its last
// component has no extension of its own.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
