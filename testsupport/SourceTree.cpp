/*
 * Prefixes a relative path with VX_SOURCE_ROOT and a slash.
 */
#include "testsupport/SourceTree.h"

std::string SourceTreePath(const std::string& relative) {
  return std::string(VX_SOURCE_ROOT) + "/" + relative;
}
