#include "platform/files/SaveRefusal.h"

#include <cerrno>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

// The folder of the file a save replaces: a symbolic link's target's.
// A folder that is missing is no refusal of this kind.
TUnsafeSave UnsafeSaveOf(const std::string& fileName) {
  const std::string folder = FolderOf(LinkTargetOf(LocalPath(fileName)));
  if (vxfile::Access(folder, vxfile::TAccess::Write) == 0) return TUnsafeSave::None;
  return errno == EACCES || errno == EPERM || errno == EROFS ? TUnsafeSave::FolderTakesNoFile
                                                             : TUnsafeSave::None;
}
