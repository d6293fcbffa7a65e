/*
 * Gives scripts one record table and keeps its open state and the Active flag together. SetActive
 * closes the old table, lets Open try the new one and records whether that worked. Field looks up
 * a field by name for ReadField and SetField, which convert between script values and the field's
 * stored type. With no table open, field reads and writes do nothing and the record properties
 * give 0.
 */
#include "scenes/widgets/TableObj.h"

#include "platform/base/TextEncodings.h"
#include "platform/files/FileNames.h"
#include "platform/files/Streams.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptObjects.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/StructItem.h"

namespace vxscene {

namespace {
// Value types of script values.
enum : std::uint8_t { kNoValue = 0, kNumberValue = 2, kStringValue = 3, kLogicalValue = 5 };

// The folder with a backslash, then the bare file name; the name itself
// without a folder.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Either kind of slash counts as an end, so none is doubled. The name loses its own folder:
  // "C:\Data" and "old\names.odf" give "C:\Data\names.odf".
  const char last = folder.back();
  return folder + (last == '\\' || last == '/' ? "" : "\\") + ExtractFileName(name);
}

}  // namespace

TAniODFObj::TAniODFObj() {
  TypeCode = SOT_ODF;
  Active = 0;
}

TAniODFObj::~TAniODFObj() {
  // The table member is destroyed after this body, so the batch ends on a table that still exists.
  if (Table_) script::EndChainBatch(*Table_);
}

void TAniODFObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TTableFields>(*this, source);
  // The copy has no open table. If this stayed at 1, SetActive(true) would see no change and
  // return without opening one.
  Active = 0;
}

void TAniODFObj::Open() {
  const std::string path = LocalPath(JoinPath(ODFPath, Filename));
  auto table = std::make_unique<TODFFile>(path.c_str(), ReadOnly ? fmOpenRead : fmOpenReadWrite);
  // Table_ is set only once the file is open. A failure leaves it null, which SetActive records as
  // inactive.
  if (!table->IsOpen()) return;
  if (!IndexFilename.empty()) table->SetIndex(LocalPath(JoinPath(IndexPath, IndexFilename)).c_str(), false);
  Table_ = std::move(table);
}

void TAniODFObj::SetActive(bool active) {
  if (active == bool(Active)) return;
  if (Table_) {
    script::EndChainBatch(*Table_);
    // The table's changes are written as it closes; a run that closed it
    // does not go on as if they were.
    if (!Table_->Close() && script::TopLevelRunUnderWay() != 0) script::StopChain();
  }
  Table_.reset();
  if (active) Open();
  TAnimateObj::SetActive(Table_ != nullptr);
}

void TAniODFObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ODFPath = stream.NulText();
  Filename = stream.NulText();
  IndexPath = stream.NulText();
  IndexFilename = stream.NulText();
  ReadOnly = stream.U8();
  const bool stored = Active;
  // Cleared so that SetActive sees a change. This has to follow the reads above, since Open uses
  // the paths and ReadOnly.
  Active = 0;
  SetActive(stored);
}

TStructItem* TAniODFObj::Field(const std::string& name) {
  if (!Table_) return nullptr;
  if (TStructItem* item = Table_->FindField(name.c_str())) return item;
  // insert reports true only for a new name, so a script that loops over a wrong name shows one
  // message instead of one per pass.
  if (reportedFields_.insert(name).second) {
    const std::u16string text = WidenBytes("Field not found: " + name);
    MessageBoxW(Scene ? Scene->OwnerWindow() : 0, text.c_str(), nullptr, MB_OK);
  }
  return nullptr;
}

// The result tells the caller which output was filled: text for string and character fields,
// number for the other known types. With kNoValue neither is touched.
std::uint8_t TAniODFObj::ReadField(const std::string& name, double& number, std::string& text) {
  const TStructItem* item = Field(name);
  if (!item) return kNoValue;
  switch (item->Desc.FieldType) {
    case ODF_FT_STRING:
      text = item->AsString();
      return kStringValue;
    case ODF_FT_CHAR:
      text = std::string(1, item->AsChar());
      return kStringValue;
    case ODF_FT_BYTE:
      number = item->AsByte();
      return kNumberValue;
    case ODF_FT_WORD:
      number = item->AsWord();
      return kNumberValue;
    case ODF_FT_SMALLINT:
      number = item->AsSmallint();
      return kNumberValue;
    case ODF_FT_INTEGER:
      number = item->AsInteger();
      return kNumberValue;
    case ODF_FT_REAL:
      number = double(item->AsReal());
      return kNumberValue;
    case ODF_FT_EXTENDED:
      number = double(item->AsExtended());
      return kNumberValue;
    case ODF_FT_BOOLEAN:
      number = item->AsBoolean() ? 1 : 0;
      return kLogicalValue;
    default:
      return kNoValue;
  }
}

void TAniODFObj::SetField(const std::string& name, std::int32_t number, const std::string& text) {
  TStructItem* item = Field(name);
  if (!item) return;
  // String and character fields take text, the others take number. Narrow integer fields keep only
  // the low bits: 300 in a byte becomes 44, and 40000 in a small integer becomes -25536.
  switch (item->Desc.FieldType) {
    case ODF_FT_STRING:
      item->SetString(text.c_str());
      break;
    case ODF_FT_CHAR:
      item->SetChar(text.empty() ? '\0' : text[0]);
      break;
    case ODF_FT_BYTE:
      item->SetByte(BYTE(number));
      break;
    case ODF_FT_WORD:
      item->SetWord(WORD(number));
      break;
    case ODF_FT_SMALLINT:
      item->SetSmallint(std::int16_t(number));
      break;
    case ODF_FT_INTEGER:
      item->SetInteger(number);
      break;
    case ODF_FT_REAL:
      item->SetReal(number);
      break;
    case ODF_FT_EXTENDED:
      item->SetExtended(number);
      break;
    case ODF_FT_BOOLEAN:
      item->SetBoolean(number != 0);
      break;
    default:
      break;
  }
}

const TPropTable& TAniODFObj::PropertyRows() const {
  using R = TPropRowsOf<TAniODFObj>;
  // Without a table the setters are ignored. Open reads the paths, so a change to one counts from
  // the next opening.
  static const TPropRow kRows[] = {
      R::Row(
          PROP_RECNO, [](const TAniODFObj& o) { return PropNumber(o.Table_ ? o.Table_->RecNo() : 0); },
          [](TAniODFObj& o, std::int32_t number) {
            if (o.Table_) o.Table_->GotoRecord(number);
          }),
      R::Row(PROP_RECCOUNT,
             [](const TAniODFObj& o) { return PropNumber(o.Table_ ? o.Table_->RecordCount() : 0); }),
      R::Field<&TAniODFObj::ODFPath>(PROP_ODFPATH),
      R::Field<&TAniODFObj::Filename>(PROP_FILENAME),
      R::Field<&TAniODFObj::IndexPath>(PROP_INDEXPATH),
      R::Field<&TAniODFObj::IndexFilename>(PROP_INDEXFILENAME),
      R::Row(
          PROP_DELETED,
          [](const TAniODFObj& o) { return PropNumber(o.Table_ && o.Table_->Deleted() ? 1 : 0); },
          [](TAniODFObj& o, std::int32_t number) {
            if (o.Table_) o.Table_->SetDeleted(number != 0);
          }),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

}  // namespace vxscene
