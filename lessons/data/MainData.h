// The data module of the lesson program: the one place that knows the data
// folder and the content tables, and the reader of the compressed blobs
// that every page, exercise, answer and translation travels in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/data/ODFComponents.h"

namespace lessons {

// The folder of the program with its trailing delimiter, and its "Data\".
extern std::string ProgramFolder;
extern std::string DataFolder;

// Sets both folders from the program's folder; a folder that is blank
// after trimming ends the program at once.
void SetDataFolders(const std::string& Folder);

class TMainData final : public TDataModule {
 public:
  // Builds the components (every table inactive, read-only, with the alias
  // MainPath) and sets the folders from the program's own.
  explicit TMainData(TComponent* Owner);
  // Stops any sound playing through PlaySound.
  ~TMainData() override;

  TODFAlias* MainPath;
  TODFAlias* DataPath;
  TODFObj* odfContent;
  TODFObj* odfLess;
  TODFObj* odfGrammar;
  TODFObj* odfVoc;
  TODFObj* odfIVerb;
  TODFObj* ODFHelp;
  TODFObj* odfTesting;
  TODFObj* odfTestingListen;
  TODFObj* odfWordFamily;
  TODFObj* odfWordForm;

 private:
  TODFObj* TableObject(const char* Name, const char* FileName);
  void DataModuleCreate();
  void DataModuleDestroy();
};

// Made by the program block before the main window.
extern TMainData* MainData;

// The memo FieldName of record RecNo inflated into a new moveable,
// zero-initialised block exactly as large as the inflated data (the caller
// owns it). Null, with the table where it stood, when the table is not
// active or RecNo is outside 1..RecordCount; null for a field without a
// value. Bytes after the end of the zlib stream are ignored; a stream that
// cannot be inflated gives null and closes the table.
HGLOBAL ReadRecordBlob(TODFObj* Table, const char* FieldName, std::int32_t RecNo);

}  // namespace lessons
