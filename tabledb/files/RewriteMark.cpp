#include "tabledb/files/RewriteMark.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/HeldTemporary.h"
#include "platform/files/Streams.h"
#include "tabledb/files/MarkPlace.h"
#include "tabledb/files/TableWriter.h"
#include "tabledb/streams/TableLock.h"

namespace {

// A mark holds two file names.
constexpr std::int64_t kMarkBytes = 4 * 1024;
// Where a table has other names, the place of its mark is recorded on the
// table file itself, so that an opener through any name finds the mark.
constexpr TMarkPlace kRewriteMarkPlace{"user.velmorax9.rewriting", ".rewriting"};

std::string NameOf(const std::string& Path) { return Path.substr(Path.rfind('/') + 1); }

// Where the temporaries of File stand: beside the file a link leads to.
std::string FolderOfTarget(const std::string& File) { return FolderOf(LinkTargetOf(LocalPath(File))); }

// A new file the mark names: its temporary's name in the folder of the file
// it replaces, and its identity, which proves the file found at that name
// the one the rewriter made (a signature may not be kept).
struct TNewFile {
  std::string Name;
  TFileId Id;
};

// "<device> <inode> <length>:<name>" on a line: a table's name may hold any
// byte but "/".
std::string Entry(const std::string& Path, int File) {
  const TFileId id = FileIdOf(File);
  const std::string name = NameOf(Path);
  return std::to_string(id.Device) + " " + std::to_string(id.Inode) + " " + std::to_string(name.size()) +
         ":" + name + "\n";
}

// Reads the entries of a mark one after the other.
class TMarkReader final {
 public:
  explicit TMarkReader(std::string_view Text) : text_(Text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  // Nothing for an entry that is not whole.
  std::optional<TNewFile> Next() {
    TNewFile file;
    std::uint64_t length = 0;
    if (!Number(file.Id.Device, ' ') || !Number(file.Id.Inode, ' ') || !Number(length, ':') ||
        text_.size() - at_ < length + 1 || text_[at_ + length] != '\n')
      return std::nullopt;
    file.Name = std::string(text_.substr(at_, length));
    at_ += length + 1;
    return file;
  }

 private:
  bool Number(std::uint64_t& Value, char After) {
    const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), Value);
    at_ = std::size_t(end - text_.data());
    if (error != std::errc() || at_ >= text_.size() || text_[at_] != After) return false;
    ++at_;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The memo file's new file, then the table's; nothing for a mark that is
// not whole.
std::optional<std::vector<TNewFile>> ReadEntries(std::string_view Text) {
  std::vector<TNewFile> files;
  TMarkReader reader(Text);
  while (!reader.AtEnd() && files.size() < 2) {
    std::optional<TNewFile> file = reader.Next();
    if (!file) return std::nullopt;
    files.push_back(std::move(*file));
  }
  if (files.size() != 2 || !reader.AtEnd()) return std::nullopt;
  return files;
}

// The bytes of the file open on File, written to Target.
bool CopyBytes(int File, TStream& Target) {
  std::vector<BYTE> chunk(64 * 1024);
  std::int64_t at = 0;
  for (;;) {
    const std::ptrdiff_t read = vxfile::ReadAt(File, chunk.data(), chunk.size(), at);
    if (read <= 0) return read == 0;
    Target.WriteBuffer(chunk.data(), std::int32_t(read));
    at += read;
  }
}

// The new file a dead rewriter left complete takes Target's place. One that
// is gone took it already (another file at its name is not it, and stays);
// one that a live writer holds (a table that is not there yet has no hold
// to keep it out) refuses.
bool RollForward(const TNewFile& File, const std::string& Target) {
  const std::string temporary = FolderOfTarget(Target) + "/" + File.Name;
  const int fd = TakeLeftTemporary(temporary);
  if (fd < 0) {
    if (!FileExists(temporary)) return true;
    if (!vxfile::LocksUnavailable(errno)) errno = EBUSY;
    return false;
  }
  const bool ours = FileIdOf(fd) == File.Id;
  const bool moved =
      ours && ReplaceFileWith(
                  Target, [&](TStream& target) { return CopyBytes(fd, target); }, TFileHold::HeldByCaller);
  const int error = errno;
  if (moved) vxfile::Unlink(temporary);
  vxfile::Close(fd);
  errno = error;
  return moved || !ours;
}

}  // namespace

// Beside the table file itself, so that an opener through a symbolic link
// finds it as one through the file's own name does, or where the table file
// records it.
std::string RewriteMarkName(const std::string& TableFileName) {
  return MarkNameOf(TableFileName, kRewriteMarkPlace);
}

TRewriteMark::~TRewriteMark() {
  if (path_.empty()) return;
  vxfile::Unlink(path_);
  ForgetMarkPlace(table_, kRewriteMarkPlace);
}

bool TRewriteMark::Write(const std::string& TableFileName, TFileReplacement& Memo, TFileReplacement& Table) {
  if (vxfile::Sync(Memo.Stream().Handle()) != 0 || vxfile::Sync(Table.Stream().Handle()) != 0) return false;
  const std::string table = TableTarget(TableFileName), path = RewriteMarkName(table);
  const std::string text = Entry(Memo.Stream().FileName(), Memo.Stream().Handle()) +
                           Entry(Table.Stream().FileName(), Table.Stream().Handle());
  if (!RecordMarkPlace(table, kRewriteMarkPlace, TPlaceRecord::Synced)) return false;
  if (!WriteFileText(path, text, TNameCase::AsWritten)) {
    ForgetMarkPlace(table, kRewriteMarkPlace);
    return false;
  }
  path_ = path;
  table_ = table;
  return true;
}

bool RewriteMarked(const std::string& TableFileName) {
  vxfile::TFileFacts facts;
  return vxfile::Stat(RewriteMarkName(TableFileName), &facts) == 0;
}

TRewriteEnd FinishRewrite(const std::string& TableFileName) {
  // The new files take the places of the files themselves, not of a link.
  const std::string table = TableTarget(TableFileName), mark = RewriteMarkName(table);
  if (!RewriteMarked(table)) return TRewriteEnd::None;
  const std::optional<std::string> text = ReadFileText(mark, kMarkBytes);
  if (!text) return TRewriteEnd::Refused;
  // The mark is written whole through a replacement: one that does not read
  // as one is no mark of this program's.
  const std::optional<std::vector<TNewFile>> files = ReadEntries(*text);
  if (!files) return TRewriteEnd::None;
  const std::string targets[] = {MemoFileNameOf(table), table};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!RollForward((*files)[i], targets[i]))
      return vxfile::LocksUnavailable(errno) ? TRewriteEnd::None : TRewriteEnd::Refused;
  }
  if (vxfile::Unlink(mark) != 0 && errno != ENOENT) return TRewriteEnd::Refused;
  ForgetMarkPlace(table, kRewriteMarkPlace);
  return TRewriteEnd::Finished;
}

bool HoldTableFinished(TTableLock& Lock, const std::string& TableFileName) {
  const std::string table = LocalPath(TableFileName);
  if (FileExists(table) && !Lock.HoldFileAt(table)) return false;
  switch (FinishRewrite(table)) {
    case TRewriteEnd::None:
      return true;
    case TRewriteEnd::Refused:
      return false;
    case TRewriteEnd::Finished:
      break;
  }
  // The table that took the name is held in its turn.
  return !FileExists(table) || Lock.HoldFileAt(table);
}
