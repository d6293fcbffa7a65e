// The mark of a whole rewrite of a table and its memo file: a small file
// beside the table, named after it, naming the held temporaries that hold
// the new memo file and the new table. Both are complete and on disk before
// the mark is written, and the mark goes only after both have taken their
// names. Two renames cannot be made one, so the mark is the pair's journal:
// a rewriter killed between them (or inside the memo file's in-place write)
// leaves it, and the next opener or writer of the table, under the table's
// hold, finishes the rewrite from the temporaries it names. Until the mark
// stands the table and its memo file are the old pair, and once it stands
// the new pair.
//
// A temporary the mark names is taken only when no one holds it (its writer
// is dead) and it is the very file the mark names (its identity, which the
// mark records): where the file system has no locks no writer's death can
// be told, and the files are used as they are.
#pragma once

#include <cstdint>
#include <string>

class TFileReplacement;
class TTableLock;

// "<table's file name>.rewriting"; for a name too long to take the suffix,
// the name cut short with a digest of it (SideFileName).
std::string RewriteMarkName(const std::string& TableFileName);

// The rewriter's mark, removed when it goes.
class TRewriteMark final {
 public:
  TRewriteMark() = default;
  ~TRewriteMark();
  TRewriteMark(const TRewriteMark&) = delete;
  TRewriteMark& operator=(const TRewriteMark&) = delete;

  // Forces both new files to disk, then writes the mark naming them; false
  // (errno kept, no mark) when any of it fails.
  bool Write(const std::string& TableFileName, TFileReplacement& Memo, TFileReplacement& Table);

 private:
  std::string path_;
  std::string table_;  // the table file that records the mark's place
};

enum class TRewriteEnd {
  None,      // no mark: nothing was under way
  Finished,  // a killed rewriter's files took their names; the mark is gone
  Refused,   // a mark stands that cannot be finished now (errno tells why)
};

// Whether a mark stands beside the table: one look at its name.
bool RewriteMarked(const std::string& TableFileName);

// Under the table's hold (or where there is no table): finishes the rewrite
// a killed writer left, the memo file first, each new file put in place as
// any whole write of it is (FileReplacement.h; a memo file written in place
// has its kept copy put back first).
TRewriteEnd FinishRewrite(const std::string& TableFileName);

// Holds the table at TableFileName (none where there is no file there)
// with a killed rewriter's rewrite finished; false (errno kept) when the
// hold cannot be had or the rewrite cannot be finished.
bool HoldTableFinished(TTableLock& Lock, const std::string& TableFileName);
