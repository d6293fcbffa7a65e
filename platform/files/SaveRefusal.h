// Why a file cannot be saved safely where it stands, told to the user when
// a save is refused. Every save writes a temporary beside the file, and a
// save in place a kept copy of the old bytes beside it, recorded on the file
// itself so that each of its names finds it (FileReplacement.h): a folder
// that takes no new file takes no save of a file in it, a file written in
// place whose file system keeps no such record takes none either, and the
// user must save elsewhere.
#pragma once

#include <string>

enum class TUnsafeSave {
  None,               // nothing of the kind: the refusal had another cause
  FolderTakesNoFile,  // no new file can be made beside the file
  FileTakesNoRecord,  // written in place (several names, another's file), with nowhere to record its copy
};

// Asked once a save of the file was refused.
TUnsafeSave UnsafeSaveOf(const std::string& fileName);
