// Files of the source tree the tests read beside their own data (the fuzz
// targets' regression inputs, say): tests run in the build folder.
#pragma once

#include <string>

std::string SourceTreePath(const std::string& relative);
