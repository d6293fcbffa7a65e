// Data components over table files: TODFAlias names a data folder, TODFObj
// wraps one table file (and its optional index) opened and closed through
// Active. Every record access goes through the wrapped TODFFile.
#pragma once

#include <memory>
#include <string>

#include "platform/files/Streams.h"
#include "platform/vcl/components/Component.h"
#include "tabledb/files/ODFFile.h"

// Sent through the application's windowed components after a table was
// opened, closed or given another index: WParam 0, LParam the TODFObj.
constexpr UINT CM_ODFCHANGED = 0xB7E5;

class TODFAlias final : public TComponent {
 public:
  using TComponent::TComponent;

  const std::string& Path() const { return path_; }
  // A non-empty folder gets a trailing "\" when it has none.
  void SetPath(const std::string& Value);

 private:
  std::string path_;
};

enum TODFOpenMode { omRead, omReadWrite };
enum TODFShareMode { osCompat, osExclusive, osDenyWrite, osDenyRead, osDenyNone };

class TODFObj final : public TComponent {
 public:
  explicit TODFObj(TComponent* Owner);
  // Frees the table without a broadcast; what it could not write is then
  // not reported, so a table that was written is closed first.
  ~TODFObj() override;

  // Each setter does nothing when the value does not change. A setter that
  // closes or reopens the table returns False as Open and Close do.
  TODFAlias* Alias() const { return alias_; }
  bool SetAlias(TODFAlias* Value);
  TODFAlias* IndexAlias() const { return indexAlias_; }
  bool SetIndexAlias(TODFAlias* Value);
  // With an alias only the file-name part is kept.
  const std::string& Filename() const { return filename_; }
  bool SetFilename(const std::string& Value);
  const std::string& IndexFilename() const { return indexFilename_; }
  void SetIndexFilename(const std::string& Value);
  bool Active() const { return active_; }
  // False when the table could not be opened, or when the table closed
  // could not write its changes.
  bool SetActive(bool Value);
  TODFOpenMode OpenMode() const { return openMode_; }
  bool SetOpenMode(TODFOpenMode Value);
  TODFShareMode ShareMode() const { return shareMode_; }
  bool SetShareMode(TODFShareMode Value);
  bool IndexInMemory() const { return indexInMemory_; }
  void SetIndexInMemory(bool Value) { indexInMemory_ = Value; }
  // Copied into the table whenever it opens and whenever assigned; the
  // table calls only OnStrComp.
  const TStringIndexEvent& OnStringIndex() const { return onStringIndex_; }
  void SetOnStringIndex(TStringIndexEvent Value);
  const TNumberIndexEvent& OnNumberIndex() const { return onNumberIndex_; }
  void SetOnNumberIndex(TNumberIndexEvent Value);
  const TStrCompEvent& OnStrComp() const { return onStrComp_; }
  void SetOnStrComp(TStrCompEvent Value);
  const TStrNearCompEvent& OnStrNearComp() const { return onStrNearComp_; }
  void SetOnStrNearComp(TStrNearCompEvent Value);

  // The open table while active, else null; the component owns it.
  TODFFile* Table() const { return table_.get(); }
  // The kept copy of the table that refused the last open (one a dead
  // writer left that this process may not put back, or a live writer's past
  // the wait), for the message that says why; empty when none did.
  const std::string& KeptCopyInTheWay() const { return keptCopyInTheWay_; }

  // (Re)opens the table; a table that cannot be opened, or whose memo file
  // is missing, leaves the component inactive. Broadcasts either way. False
  // when no table opened, or the table open before could not write its
  // changes.
  bool Open();
  // Closes the table and broadcasts; whether its changes were written.
  bool Close();
  // Holds the open table's lock from now to EndBatch or the table's close,
  // so that a caller who opens the table, writes several records and
  // closes it pays for the lock once (see TODFFile::TWriteBatch). False
  // when no table is open for writing or the lock could not be had.
  bool BeginBatch();
  void EndBatch();
  void CopyEvents();
  void BroadcastChange();

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  bool CloseTable();
  // Sets an alias slot; a new alias cuts Name to its file-name part.
  bool ChangeAlias(TODFAlias*& Slot, std::string& Name, TODFAlias* Value);
  WORD ModeWord() const;
  static std::string PathIn(const TODFAlias* Alias, const std::string& Name);

  TODFAlias* alias_ = nullptr;
  TODFAlias* indexAlias_ = nullptr;
  std::string filename_;
  std::string indexFilename_;
  bool active_ = false;
  TODFOpenMode openMode_ = omRead;
  TODFShareMode shareMode_ = osCompat;
  bool indexInMemory_ = false;
  TStringIndexEvent onStringIndex_;
  TNumberIndexEvent onNumberIndex_;
  TStrCompEvent onStrComp_;
  TStrNearCompEvent onStrNearComp_;
  std::unique_ptr<TODFFile> table_;
  std::unique_ptr<TODFFile::TWriteBatch> batch_;
  std::string keptCopyInTheWay_;
};
