/*
 * Turns a filter list into descriptions with their patterns, tests names against those patterns,
 * and builds paths from typed names. The parser splits each pattern part at its semicolons, and
 * the matcher accepts a name as soon as one pattern fits. The two path functions work on text
 * alone, without looking at the disk.
 */
#include "platform/vcl/dialogs/FileFilters.h"

#include <cctype>
#include <cstring>

namespace {

// The NUL-ended part at `at`, or nothing when no NUL ends it within `limit`.
bool NextPart(const char* list, std::size_t limit, std::size_t& at, std::string& part) {
  if (at >= limit) return false;
  const void* end = std::memchr(list + at, 0, limit - at);
  if (end == nullptr) return false;
  const std::size_t length = static_cast<const char*>(end) - (list + at);
  part.assign(list + at, length);
  at += length + 1;
  return true;
}

std::vector<std::string> SplitPatterns(const std::string& text) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string pattern = text.substr(start, end - start);
    while (!pattern.empty() && pattern.front() == ' ') pattern.erase(0, 1);
    while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
    if (!pattern.empty()) patterns.push_back(pattern);
    // The step past the separator also ends the loop, since the last piece leaves start at size +
    // 1. "*.jpg; *.bmp;" gives "*.jpg" and "*.bmp": blanks are trimmed and the empty tail is
    // dropped.
    start = end + 1;
  }
  return patterns;
}

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  // Greedy match with one back-track point for the last '*'.
  std::size_t n = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    // A '*' in the pattern is kept out of the letter comparison, so that a '*' in the name cannot
    // use it up as an ordinary character.
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      // The last star takes in one more character and the rest is tried again. With "*.c" and
      // "a.b.c" the first dot matches, 'b' fails against 'c', and the star grows until the second
      // dot fits.
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<TFileFilter> ParseFileFilters(const char* list, std::size_t limit) {
  std::vector<TFileFilter> filters;
  if (list == nullptr) return filters;
  std::size_t at = 0;
  std::string description, patterns;
  // An empty description is the list's end mark, so it is tested before a pattern part is read.
  while (NextPart(list, limit, at, description) && !description.empty() &&
         NextPart(list, limit, at, patterns)) {
    filters.push_back({description, SplitPatterns(patterns)});
  }
  return filters;
}

bool MatchesFileFilter(std::string_view name, const TFileFilter& filter) {
  for (const std::string& pattern : filter.Patterns) {
    if (MatchesPattern(name, pattern)) return true;
  }
  return false;
}

std::string ResolveTypedName(const std::string& folder, const std::string& typed) {
  if (!typed.empty() && typed.front() == '/') return typed;
  if (folder.empty() || folder.back() == '/') return folder + typed;
  return folder + "/" + typed;
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  if (extension.empty()) return path;
  const std::size_t slash = path.rfind('/');
  // Only dots after the last slash count: "/a.b/c" with "txt" becomes "/a.b/c.txt", while
  // "/a.b/c.d" stays as it is.
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (path.find('.', nameStart) != std::string::npos) return path;
  return path + "." + std::string(extension);
}
