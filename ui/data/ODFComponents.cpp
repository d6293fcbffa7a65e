/*
 * Wraps a table file in a component whose settings can change while the table is open. Setters for
 * the file name, the modes and the aliases store their value and, when active, go through Open,
 * which closes the old table and builds a new one; the index name and the events are applied to
 * the open table in place. Opening and closing end with a CM_ODFCHANGED broadcast that tells the
 * application's forms.
 */
#include "ui/data/ODFComponents.h"

#include "platform/vcl/components/Messages.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Application.h"

void TODFAlias::SetPath(const std::string& Value) {
  // An empty path stays empty, since a delimiter alone would turn a bare name into one in the root
  // directory.
  path_ = Value.empty() ? Value : IncludeTrailingPathDelimiter(Value);
}

TODFObj::TODFObj(TComponent* Owner) : TComponent(Owner) {}

TODFObj::~TODFObj() = default;

std::string TODFObj::PathIn(const TODFAlias* Alias, const std::string& Name) {
  return Alias != nullptr ? Alias->Path() + Name : Name;
}

WORD TODFObj::ModeWord() const {
  // Indexed by shareMode_, so the order must follow TODFShareMode.
  static constexpr WORD kSharing[] = {0, fmShareExclusive, fmShareDenyWrite, fmShareDenyRead,
                                      fmShareDenyNone};
  return WORD((openMode_ == omReadWrite ? fmOpenReadWrite : fmOpenRead) | kSharing[shareMode_]);
}

// The table closes (writing what is left) inside the batch, if one is held.
bool TODFObj::CloseTable() {
  const bool written = table_ == nullptr || table_->Close();
  // The batch was made on *table_, so it is released before the table.
  batch_.reset();
  table_.reset();
  return written;
}

bool TODFObj::BeginBatch() {
  if (table_ == nullptr || !table_->OpenedForWriting()) return false;
  // A second call keeps the batch already held. Nothing counts the calls, so one EndBatch ends it.
  if (batch_ == nullptr) batch_ = std::make_unique<TODFFile::TWriteBatch>(*table_);
  if (!*batch_) batch_.reset();
  return batch_ != nullptr;
}

void TODFObj::EndBatch() { batch_.reset(); }

bool TODFObj::Open() {
  const bool written = CloseTable();
  auto table = std::make_unique<TODFFile>(PathIn(alias_, filename_).c_str(), ModeWord());
  // Read before the state is tested, because a table that failed to open is dropped when this
  // function returns.
  keptCopyInTheWay_ = table->KeptCopyInTheWay();
  if (table->OpenState() == ODF_OPEN_OK) {
    table_ = std::move(table);
    if (!indexFilename_.empty())
      table_->SetIndex(PathIn(indexAlias_, indexFilename_).c_str(), indexInMemory_);
  }
  CopyEvents();
  active_ = table_ != nullptr;
  BroadcastChange();
  // Also false when the new table opened but the old one could not write what was left.
  return written && active_;
}

bool TODFObj::Close() {
  const bool written = CloseTable();
  active_ = false;
  BroadcastChange();
  return written;
}

bool TODFObj::SetActive(bool Value) {
  if (Value == active_) return true;
  if (Value && !filename_.empty()) return Open();
  // With Value true this is reached when there is no file name: it closes and reports failure.
  return Close() && !Value;
}

bool TODFObj::SetFilename(const std::string& Value) {
  const std::string name = alias_ != nullptr ? ExtractFileName(Value) : Value;
  if (name == filename_) return true;
  filename_ = name;
  if (filename_.empty()) return Close();
  return !active_ || Open();
}

void TODFObj::SetIndexFilename(const std::string& Value) {
  const std::string name = indexAlias_ != nullptr ? ExtractFileName(Value) : Value;
  if (name == indexFilename_) return;
  indexFilename_ = name;
  if (table_ == nullptr || indexFilename_.empty()) return;
  table_->SetIndex(PathIn(indexAlias_, indexFilename_).c_str(), indexInMemory_);
  BroadcastChange();
}

bool TODFObj::SetOpenMode(TODFOpenMode Value) {
  if (Value == openMode_) return true;
  // Stored first, as ModeWord reads it during Open; it stays changed even if reopening fails.
  openMode_ = Value;
  return !active_ || Open();
}

bool TODFObj::SetShareMode(TODFShareMode Value) {
  if (Value == shareMode_) return true;
  shareMode_ = Value;
  return !active_ || Open();
}

bool TODFObj::ChangeAlias(TODFAlias*& Slot, std::string& Name, TODFAlias* Value) {
  if (Value == Slot) return true;
  if (Slot != nullptr) Slot->RemoveFreeNotification(this);
  Slot = Value;
  if (Slot == nullptr) return true;
  Slot->FreeNotification(this);
  // The alias supplies the folder, so the name loses its own; otherwise PathIn would join two.
  Name = ExtractFileName(Name);
  return !active_ || Open();
}

bool TODFObj::SetAlias(TODFAlias* Value) { return ChangeAlias(alias_, filename_, Value); }

bool TODFObj::SetIndexAlias(TODFAlias* Value) { return ChangeAlias(indexAlias_, indexFilename_, Value); }

void TODFObj::SetOnStringIndex(TStringIndexEvent Value) {
  onStringIndex_ = std::move(Value);
  CopyEvents();
}

void TODFObj::SetOnNumberIndex(TNumberIndexEvent Value) {
  onNumberIndex_ = std::move(Value);
  CopyEvents();
}

void TODFObj::SetOnStrComp(TStrCompEvent Value) {
  onStrComp_ = std::move(Value);
  CopyEvents();
}

void TODFObj::SetOnStrNearComp(TStrNearCompEvent Value) {
  onStrNearComp_ = std::move(Value);
  CopyEvents();
}

void TODFObj::CopyEvents() {
  // Without a table the handlers wait in the component until Open calls this again.
  if (table_ == nullptr) return;
  table_->OnStringIndex = onStringIndex_;
  table_->OnNumberIndex = onNumberIndex_;
  table_->OnStrComp = onStrComp_;
  table_->OnStrNearComp = onStrNearComp_;
}

void TODFObj::BroadcastChange() {
  if (Application == nullptr) return;
  TMessage message{CM_ODFCHANGED, 0, reinterpret_cast<LPARAM>(this), 0};
  for (int i = 0; i < Application->ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TWinControl*>(Application->Components(i))) {
      // Broadcast stops once a control sets a result, so a value left by one form would keep the
      // next form's controls from getting the message.
      message.Result = 0;
      control->Broadcast(message);
    }
  }
}

void TODFObj::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  if (Operation != opRemove) return;
  if (Component == alias_) alias_ = nullptr;
  if (Component == indexAlias_) indexAlias_ = nullptr;
}
