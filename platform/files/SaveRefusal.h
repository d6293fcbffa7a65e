// Why a file cannot be saved safely where it stands, told to the user when
// a save is refused. Every save writes a temporary beside the file, and a
// save in place a kept copy of the old bytes beside it (FileReplacement.h):
// a folder that takes no new file takes no save of a file in it, and the
// user must save elsewhere.
#pragma once

#include <string>

enum class TUnsafeSave {
  None,               // nothing of the kind: the refusal had another cause
  FolderTakesNoFile,  // no new file can be made beside the file
};

// Asked once a save of the file was refused.
TUnsafeSave UnsafeSaveOf(const std::string& fileName);
