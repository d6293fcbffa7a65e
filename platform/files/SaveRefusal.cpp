#include "platform/files/SaveRefusal.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

// Whether a save would write the file in place (FileReplacement.cpp): it has
// more names than one, or an owner the saver cannot give a new file.
bool WrittenInPlace(const vxfile::TFileFacts& facts) {
  return facts.Links > 1 || (::geteuid() != 0 && facts.Owner != ::geteuid());
}

// Whether the file's file system keeps no extended attribute, where the
// record of its kept copy would be: asked by reading one it does not have.
bool KeepsNoRecord(const std::string& path) {
  std::string value;
  return vxfile::GetAttribute(path, "user.velmorax9.probe", &value) != 0 &&
         vxfile::AttributesUnavailable(errno);
}

}  // namespace

// The folder of the file a save replaces: a symbolic link's target's.
// A folder that is missing is no refusal of this kind.
TUnsafeSave UnsafeSaveOf(const std::string& fileName) {
  const std::string target = LinkTargetOf(LocalPath(fileName));
  if (vxfile::Access(FolderOf(target), vxfile::TAccess::Write) != 0)
    return errno == EACCES || errno == EPERM || errno == EROFS ? TUnsafeSave::FolderTakesNoFile
                                                               : TUnsafeSave::None;
  vxfile::TFileFacts facts;
  if (vxfile::Stat(target, &facts) == 0 && WrittenInPlace(facts) && KeepsNoRecord(target))
    return TUnsafeSave::FileTakesNoRecord;
  return TUnsafeSave::None;
}
