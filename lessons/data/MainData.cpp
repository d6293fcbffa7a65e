/*
 * Builds the table components of the lesson program on one data folder and turns a record's
 * compressed memo into a plain memory block. Construction creates the components first and then
 * fires the create handler, which sets the folder strings and both alias paths. Tables start
 * closed, so a caller activates one before ReadRecordBlob can read from it. That read moves the
 * table's current record, which all users of the same table object share.
 */
#include "lessons/data/MainData.h"

#include <cstdlib>

#include "graphics/formats/PackedDib.h"
#include "graphics/formats/ZlibBlock.h"
#include "platform/audio/players/PlaySound.h"
#include "platform/base/GlobalMemory.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/core/SysUtils.h"

namespace lessons {

std::string ProgramFolder;
std::string DataFolder;
TMainData* MainData = nullptr;

void SetDataFolders(const std::string& Folder) {
  ProgramFolder = Folder;
  DataFolder = ProgramFolder + "Data\\";
  if (Trim(ProgramFolder).empty()) std::exit(EXIT_SUCCESS);
}

TMainData::TMainData(TComponent* Owner)
    : TDataModule(Owner),
      MainPath(new TODFAlias(this)),
      DataPath(new TODFAlias(this)),
      odfContent(TableObject("odfContent", "Content.odf")),
      odfLess(TableObject("odfLess", "Lesson.odf")),
      odfGrammar(TableObject("odfGrammar", "Grammar.odf")),
      odfVoc(TableObject("odfVoc", "Vocabulary.odf")),
      odfIVerb(TableObject("odfIVerb", "IrrVerbs.ODF")),
      ODFHelp(TableObject("ODFHelp", "Help.odf")),
      odfTesting(TableObject("odfTesting", "Testing.odf")),
      odfTestingListen(TableObject("odfTestingListen", "TestingListen.odf")),
      odfWordFamily(TableObject("odfWordFamily", "WordFamily.odf")),
      odfWordForm(TableObject("odfWordForm", "WordForm.odf")) {
  MainPath->SetName("MainPath");
  DataPath->SetName("DataPath");
  // Both handlers must be in place before AfterConstruction, which fires OnCreate; set later, the
  // folders and alias paths would stay empty.
  OnCreate = [this](TPersistent*) { DataModuleCreate(); };
  OnDestroy = [this](TPersistent*) { DataModuleDestroy(); };
  AfterConstruction();
}

TMainData::~TMainData() { BeforeDestruction(); }

// Reads MainPath, so the aliases must stay declared before the tables in the class: members are
// initialised in declaration order.
TODFObj* TMainData::TableObject(const char* Name, const char* FileName) {
  auto* table = new TODFObj(this);
  table->SetName(Name);
  table->SetAlias(MainPath);
  table->SetFilename(FileName);
  return table;
}

void TMainData::DataModuleCreate() {
  // The leading :: picks the global function; the plain name here is this namespace's string.
  SetDataFolders(::ProgramFolder());
  MainPath->SetPath(DataFolder);
  DataPath->SetPath(DataFolder);
}

void TMainData::DataModuleDestroy() { PlaySoundA(nullptr, 0, SND_SYNC); }

HGLOBAL ReadRecordBlob(TODFObj* Table, const char* FieldName, std::int32_t RecNo) {
  if (Table == nullptr || !Table->Active()) return 0;
  TODFFile& file = *Table->Table();
  if (RecNo < 1 || RecNo > file.RecordCount()) return 0;
  // The table stays on this record afterwards, even when the field turns out to have no value.
  file.GotoRecord(RecNo);
  const HGLOBAL memo = file.GetMemoData(FieldName);
  if (memo == 0) return 0;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(memo));
  std::vector<BYTE> inflated;
  const bool whole = TInflater({bytes, GlobalSize(memo)}).ReadToEnd(inflated);
  // The compressed memo is this function's to free, and the inflater reads straight from it, so it
  // is released only after ReadToEnd.
  GlobalUnlock(memo);
  GlobalFree(memo);
  if (!whole) {
    Table->SetActive(false);
    return 0;
  }
  // A valid stream with nothing inside also gives null, but leaves the table open, unlike a
  // damaged one.
  return inflated.empty() ? 0 : BlockOfBytes(inflated);
}

}  // namespace lessons
