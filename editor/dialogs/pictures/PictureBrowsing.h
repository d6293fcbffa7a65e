// What the picture dialogs' browser does with the disk: the sub-folders and
// picture files it lists, the names it shows and the folder it returns to.
#pragma once

#include <string>
#include <vector>

namespace vxedit {

// The visible sub-folders of a folder, by name, in case-blind order; none
// for a folder that cannot be read.
std::vector<std::string> SubFolders(const std::string& folder);
bool HasSubFolders(const std::string& folder);
// The plain files whose extension is one of `extensions` (".bmp"; matched
// without regard to case), extension by extension, each group in case-blind
// order.
std::vector<std::string> PictureFiles(const std::string& folder, const std::vector<std::string>& extensions);
// All lower case, then upper case at the start and after every space.
std::string TitleCase(const std::string& name);
// The folder itself when it exists, else its nearest existing parent; the
// fallback when none exists (a relative or empty path).
std::string NearestExistingFolder(const std::string& folder, const std::string& fallback);
// folder + separator + name.
std::string PathInFolder(const std::string& folder, const std::string& name);

}  // namespace vxedit
