#include "tabledb/files/TableWriter.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/KeptCopy.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/RewriteMark.h"
#include "tabledb/files/StructItem.h"
#include "tabledb/streams/TableLock.h"

namespace {

constexpr std::size_t kMemoPreamble = 16;

[[noreturn]] void Refuse(std::string_view what, std::string_view field) {
  throw std::invalid_argument(std::string(what) + ": " + std::string(field));
}

// The held table's state (an empty one without a file): its bytes read
// whole under the hold.
std::optional<TTableState> StateHeld(const TTableLock& Lock) {
  TTableState state;
  if (!Lock.IsOpen()) return state;
  TFileLook look;
  if (!Lock.Look(look)) return std::nullopt;
  state.File = look.File;
  state.Size = look.Size;
  state.Digest = 1469598103934665603ull;
  std::vector<BYTE> chunk(64 * 1024);
  for (std::int64_t at = 0; at < look.Size; at += std::int64_t(chunk.size())) {
    const auto part = std::size_t(std::min<std::int64_t>(look.Size - at, std::int64_t(chunk.size())));
    if (!Lock.ReadAt(chunk.data(), part, std::int64_t(at))) return std::nullopt;
    for (std::size_t i = 0; i < part; ++i) state.Digest = (state.Digest ^ chunk[i]) * 1099511628211ull;
  }
  return state;
}

}  // namespace

// Beside the table file itself, whichever name it was reached by: a
// symbolic link's target's notes are the table's.
std::string MemoFileNameOf(const std::string& TableFileName) {
  std::string name = TableFileName.empty() ? TableFileName : LinkTargetOf(LocalPath(TableFileName));
  if (!name.empty()) name.back() = 'm';
  return name;
}

TTableWriter::TTableWriter(std::vector<TFieldDef> Fields) : memo_(kMemoPreamble, 0) {
  for (TFieldDef& def : Fields) {
    if (def.Name.empty() || def.Name.size() >= kFieldNameSize)
      Refuse("field name must have 1 to 10 characters", def.Name);
    if (def.Width == 0) Refuse("field without width", def.Name);
    if (def.Type == ODF_FT_MEMO && def.Width != kMemoRefSize)
      Refuse("a memo field is 10 bytes wide", def.Name);
    fields_.push_back({std::move(def), recordSize_});
    recordSize_ += fields_.back().Def.Width;
  }
  if (recordSize_ > 0xFFFF || 28 + kFieldDescSize * fields_.size() > 0xFFFF) Refuse("record too large", "");
}

TTableWriter& TTableWriter::AddRecord() {
  records_.emplace_back(recordSize_, 0);
  return *this;
}

BYTE* TTableWriter::ValueOf(std::string_view Field, std::initializer_list<BYTE> Types,
                            TPlacedField*& Placed) {
  if (records_.empty()) Refuse("no record to write into", Field);
  auto found = std::find_if(fields_.begin(), fields_.end(),
                            [&](const TPlacedField& f) { return f.Def.Name == Field; });
  if (found == fields_.end()) Refuse("no such field", Field);
  if (std::find(Types.begin(), Types.end(), found->Def.Type) == Types.end())
    Refuse("value of the wrong type", Field);
  Placed = &*found;
  return records_.back().data() + found->Offset;
}

TTableWriter& TTableWriter::SetString(std::string_view Field, std::string_view Text) {
  TPlacedField* field = nullptr;
  BYTE* value = ValueOf(Field, {ODF_FT_STRING}, field);
  const std::size_t length = std::min<std::size_t>(Text.size(), field->Def.Width - 1);
  std::fill_n(value, field->Def.Width, 0);
  std::copy_n(Text.begin(), length, value);
  return *this;
}

TTableWriter& TTableWriter::SetWideString(std::string_view Field, std::u16string_view Text) {
  TPlacedField* field = nullptr;
  BYTE* value = ValueOf(Field, {ODF_FT_WIDESTRING}, field);
  const int units = std::max(0, (field->Def.Width - 2) / 2);
  std::fill_n(value, field->Def.Width, 0);
  for (int i = 0; i < units && i < static_cast<int>(Text.size()); ++i) le::Put16(value + 2 * i, Text[i]);
  return *this;
}

TTableWriter& TTableWriter::SetNumber(std::string_view Field, std::int32_t Value) {
  TPlacedField* field = nullptr;
  BYTE* value = ValueOf(Field, {ODF_FT_BYTE, ODF_FT_WORD, ODF_FT_SMALLINT, ODF_FT_INTEGER}, field);
  switch (field->Def.Type) {
    case ODF_FT_BYTE:
      *value = static_cast<BYTE>(Value);
      break;
    case ODF_FT_WORD:
    case ODF_FT_SMALLINT:
      le::Put16(value, static_cast<std::uint16_t>(Value));
      break;
    default:
      le::Put32(value, static_cast<std::uint32_t>(Value));
      break;
  }
  return *this;
}

TTableWriter& TTableWriter::SetMemo(std::string_view Field, BYTE Kind, std::span<const BYTE> Value) {
  TPlacedField* field = nullptr;
  BYTE* ref = ValueOf(Field, {ODF_FT_MEMO}, field);
  std::fill_n(ref, kMemoRefSize, 0);
  if (Value.empty()) return *this;
  const std::size_t length = kMemoBlockHeaderSize + Value.size();
  if (memo_.size() + length > 0x7FFFFFFF) Refuse("memo file beyond 2 GB", Field);
  const auto start = static_cast<std::uint32_t>(memo_.size());
  // Block: 4 unread bytes, length with the header, next block (0: last).
  BYTE header[kMemoBlockHeaderSize] = {};
  le::Put32(header + 4, static_cast<std::uint32_t>(length));
  memo_.insert(memo_.end(), header, header + kMemoBlockHeaderSize);
  memo_.insert(memo_.end(), Value.begin(), Value.end());
  // Reference: kind, an unread byte, start, size.
  ref[0] = Kind;
  le::Put32(ref + 2, start);
  le::Put32(ref + 6, static_cast<std::uint32_t>(length));
  return *this;
}

bool TTableWriter::HasMemoFields() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const TPlacedField& f) { return f.Def.Type == ODF_FT_MEMO; });
}

std::vector<BYTE> TTableWriter::TableBytes() const {
  TODFHeader header;
  std::copy_n(ODF_SIGNATURE, sizeof ODF_SIGNATURE, header.Signature);
  header.RecordCountField = static_cast<std::int32_t>(records_.size());
  header.HeaderSize = static_cast<WORD>(kODFHeaderSize + kFieldDescSize * fields_.size());
  header.RecordSize = static_cast<WORD>(recordSize_);
  std::vector<BYTE> bytes(header.HeaderSize, 0);
  header.Write(bytes.data());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    TODFFieldDesc desc;
    std::copy(fields_[i].Def.Name.begin(), fields_[i].Def.Name.end(), desc.Name);
    desc.FieldType = fields_[i].Def.Type;
    desc.Offset = fields_[i].Offset;
    desc.Width = fields_[i].Def.Width;
    desc.Decimals = fields_[i].Def.Decimals;
    desc.Write(bytes.data() + kODFHeaderSize + kFieldDescSize * i);
  }
  for (const std::vector<BYTE>& record : records_) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

bool TTableWriter::SaveToFile(const std::string& FileName) const { return Save(FileName, nullptr); }

bool TTableWriter::SaveToFile(const std::string& FileName, const TTableState& ReadAs) const {
  return Save(FileName, &ReadAs);
}

// One write step under the table's lock: the memo file, then the table,
// which is locked before it takes the table's name, so that the table's
// writers wait for both (and then find the new file). A rewrite of what
// was read goes on only while the table is as it was read.
bool TTableWriter::Save(const std::string& FileName, const TTableState* ReadAs) const {
  const vxfile::TLockWaitBound bound(kTableLockWait);
  const std::string name = LocalPath(FileName);
  TTableLock lock(kODFHeaderSize);
  if (!HoldTableFinished(lock, name)) return false;
  const std::int64_t heldFrom = TClockReading::Now().Wall;
  if (ReadAs != nullptr) {
    const std::optional<TTableState> now = StateHeld(lock);
    if (!now) return false;
    if (!(*now == *ReadAs)) {
      errno = ESTALE;
      return false;
    }
  }
  return SaveHeld(name, lock, heldFrom);
}

// The two new files are made whole first; with a memo file, the mark that
// names them (RewriteMark.h) stands from before the first takes its name to
// after the second has, so that a kill between leaves what the next opener
// finishes. The table is marked changed before, so that the writers that
// have it open look for the mark at their next step. Where the table cannot
// be put in place, the memo file goes back as it was. A table that would be
// written in place (a second hard link, an owner the writer cannot give a
// new file) is safe only under the lock: without locks it is refused
// (ENOLCK), nothing written.
bool TTableWriter::SaveHeld(const std::string& Name, const TTableLock& Lock, std::int64_t HeldFrom) const {
  const std::string memo = MemoFileNameOf(Name);
  // A memo file there that cannot be read could not be put back: nothing
  // is written.
  const bool hadMemo = HasMemoFields() && FileExists(memo);
  const std::optional<std::vector<BYTE>> oldMemo =
      hadMemo ? ReadFileBytes(memo, kMaxFileBytes) : std::nullopt;
  if (hadMemo && !oldMemo) return false;
  // Outlives the failure's mending below: a kill inside it is finished by
  // the next opener.
  TRewriteMark mark;
  bool memoPlaced = false;
  std::optional<TFileId> placed;
  try {
    std::optional<TFileReplacement> newMemo;
    if (HasMemoFields()) {
      newMemo.emplace(memo, TFileHold::HeldByCaller);
      newMemo->Stream().WriteBuffer(memo_.data(), static_cast<std::int32_t>(memo_.size()));
    }
    TFileReplacement table(Name, TFileHold::HeldByCaller);
    if ((table.InPlace() || (newMemo && newMemo->InPlace())) && !Lock.Locking()) {
      errno = ENOLCK;
      return false;
    }
    const std::vector<BYTE> bytes = TableBytes();
    table.Stream().WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    if (newMemo) {
      if (!mark.Write(Name, *newMemo, table) || (Lock.IsOpen() && !Lock.MarkChangedPast(HeldFrom)))
        return false;
      newMemo->Commit();
      memoPlaced = true;
    }
    placed = FileIdOf(table.Stream().Handle());
    // The new file is held against writers until it has the table's name,
    // which ends the rewrite.
    table.Commit();
    return true;
  } catch (const EStreamError&) {
  }
  const int error = errno;
  // A table put in place whose folder could not be forced to disk keeps
  // its memo file.
  if (memoPlaced && !(placed && FileIdAt(Name) == *placed)) {
    if (oldMemo)
      WriteFileBytes(memo, oldMemo->data(), oldMemo->size());
    else
      vxfile::Unlink(memo);
  }
  errno = error;
  return false;
}

std::optional<TTableState> ReadTableState(const std::string& FileName) {
  const vxfile::TLockWaitBound bound(kTableLockWait);
  const std::string name = LocalPath(FileName);
  TTableLock lock(kODFHeaderSize);
  if (!HoldTableFinished(lock, name)) return std::nullopt;
  return StateHeld(lock);
}
