/*
 * Checks the textual path helpers: absolute or not, dot segments resolved, and the way from one
 * path to another.
 */
#include "platform/files/PathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathTextTest, PathsAreTakenApartAsWritten) {
  EXPECT_TRUE(vxfile::IsAbsolutePath("/a"));
  EXPECT_FALSE(vxfile::IsAbsolutePath("a/b"));
  EXPECT_FALSE(vxfile::IsAbsolutePath(""));

  // Doubled slashes collapse but a trailing one stays; a leading ".." stays, having no parent to
  // cancel.
  const std::pair<std::string, std::string> normal[] = {
      {"a/./b/../c", "a/c"}, {"/a//b/", "/a/b/"}, {"/a/..", "/"}, {"../a", "../a"}, {"", ""}};
  for (const auto& [path, expected] : normal) EXPECT_EQ(vxfile::NormalPath(path), expected) << path;

  struct TCase {
    std::string path, base, way;
  };
  // "." means the same path; mixing absolute and relative gives "".
  const TCase ways[] = {
      {"/a/b/c", "/a", "b/c"},
      {"/a/b/c", "/a/b/c", "."},
      {"/a/b/c", "/a/d", "../b/c"},
      {"/a/b", "a", ""},
  };
  for (const TCase& c : ways)
    EXPECT_EQ(vxfile::RelativePath(c.path, c.base), c.way) << c.path << " from " << c.base;
}

}  // namespace
