// The system calls through which every file and folder of the program is
// opened, read, written, locked, looked at, touched, forced to disk, closed,
// renamed, removed, made and listed, in the program's own types.
// They behave as the calls they wrap (-1 and errno on failure; a read or
// write retries after EINTR), and they are the one seam where a test makes a
// chosen call fail, or ends the process there, to see what a writer leaves
// behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vxfile {

// How a file is opened: one of Read, Write and ReadWrite, with the others
// as needed. Every descriptor closes across an exec.
enum class TOpen : unsigned {
  Read = 1 << 0,
  Write = 1 << 1,
  ReadWrite = Read | Write,
  Create = 1 << 2,
  Exclusive = 1 << 3,  // with Create: fails when the name exists
  Truncate = 1 << 4,
  NoFollow = 1 << 5,  // fails on a symbolic link at the name
  NonBlocking = 1 << 6,
  Folder = 1 << 7,  // fails unless the name leads to a folder
};
constexpr TOpen operator|(TOpen a, TOpen b) { return TOpen(unsigned(a) | unsigned(b)); }
constexpr bool operator&(TOpen a, TOpen b) { return (unsigned(a) & unsigned(b)) != 0; }

// Which file a name or a descriptor leads to, whatever its names are now.
struct TFileId {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

// What one look at a file tells.
struct TFileFacts {
  TFileId Id;
  std::int64_t Size = 0;
  std::uint64_t Links = 0;      // how many names lead to it
  std::int64_t ModifiedNs = 0;  // last written, in nanoseconds since 1970
  std::int64_t ChangedNs = 0;   // last written or renamed, linked, given a mode
  bool IsFile = false;          // a plain file
  bool IsFolder = false;
  unsigned Permissions = 0;  // who may read, write and run it (07777)
  unsigned Owner = 0, Group = 0;
};

// What a caller means to do with a file, as Access asks.
enum class TAccess { Exists, Read, Write };

struct TFolderEntry {
  std::string Name;
  bool IsFile = false;    // a plain file, through a link too
  bool IsFolder = false;  // through a link too
};

int Open(const std::string& path, TOpen how, unsigned permissions = 0);
// open with O_TMPFILE: a new file with no name in the folder of `path`, the
// name it is to be given (linkat), by which the calls on it know it. Counts
// as an Open of that path.
int OpenUnnamed(const std::string& path, TOpen how, unsigned permissions);
// A new open of the file open on `fd` (one without a name too), through the
// process's view of its descriptors; the calls on it know it by `fd`'s
// path. Counts as an Open of that path.
int OpenAgain(int fd, TOpen how);
// Writes all `size` bytes at `offset` unless a call fails; the count written
// (short, with errno set, on failure).
std::ptrdiff_t WriteAt(int fd, const void* bytes, std::size_t size, std::int64_t offset);
// Reads `size` bytes at `offset` unless a call fails or the file ends first;
// the count read (short at the file's end; -1 with errno on failure).
std::ptrdiff_t ReadAt(int fd, void* bytes, std::size_t size, std::int64_t offset);
int Sync(int fd);
int Close(int fd);
int Rename(const std::string& from, const std::string& to);
int Unlink(const std::string& path);
// The facts of the file a name leads to (through links), of a symbolic link
// itself (NoFollow) or of an open file.
int Stat(const std::string& path, TFileFacts* facts);
int StatNoFollow(const std::string& path, TFileFacts* facts);
int StatOf(int fd, TFileFacts* facts);
// Whether a name leads to a plain file, or to a folder (through links); a
// name that cannot be looked at leads to neither.
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
// 0 when this process may do `access` to the file at `path` (as its real
// user); -1 and errno otherwise.
int Access(const std::string& path, TAccess access);
// Forces a folder's entries (a rename or a new name in it) to disk.
int SyncFolder(const std::string& folder);
// ftruncate: cuts or grows an open file to `size` bytes.
int Truncate(int fd, std::int64_t size);
// fchown: gives an open file an owner and a group.
int ChownOf(int fd, unsigned owner, unsigned group);
// futimens to now: an open file's access and modification times become the
// present, which moves its change time too.
int TouchOf(int fd);
// Makes a folder and every missing folder above it; 0 when it stands
// afterwards, -1 and errno when a part cannot be made or is no folder.
int MakeFolders(const std::string& path);
// Removes a file, or a folder with everything in it (a symbolic link itself,
// never what it leads to); 0 when nothing stands at `path` afterwards, -1
// and errno when something could not be removed (what could stays removed).
int RemoveTree(const std::string& path);
// The entries of a folder but "." and "..", in the order the system gives;
// -1 and errno when it cannot be read to its end (what was read stays).
int ListFolder(const std::string& folder, std::vector<TFolderEntry>* entries);
// The entry names of a folder, "." and ".." among them, each handed to
// `visit` until it answers true: that name, else none. Only the names are
// read, nothing looked at. Counts as a ListFolder.
std::optional<std::string> FindFolderName(const std::string& folder,
                                          const std::function<bool(const char* name)>& visit);
// An absolute path without "." or ".." leading where `path` leads (links
// resolved as far as the path exists), a relative one taken from the working
// folder (".": the working folder itself); empty, with errno, when it cannot
// be told.
std::string FullPath(const std::string& path);

// The extended attributes of an open file, or of the file a name leads to
// (through links), by name ("user.<...>"): set (made or replaced), read
// whole into `value` (-1 with ENODATA where the file has none of that name),
// removed.
int SetAttributeOf(int fd, const std::string& name, const std::string& value);
int GetAttributeOf(int fd, const std::string& name, std::string* value);
int GetAttribute(const std::string& path, const std::string& name, std::string* value);
int RemoveAttributeOf(int fd, const std::string& name);
// Whether an attribute call failed because the file system keeps none.
bool AttributesUnavailable(int error);

// Readers share a lock; a writer holds one alone. None lets a range go.
enum class TLockKind { Shared, Exclusive, None };

// An open-file-description lock (so two descriptors of one process exclude
// each other as two processes do) of `kind` over `length` bytes from `start`
// (0: to the end of the file and past it). Waits at most `wait` while another
// description holds a conflicting lock, then fails with EBUSY; a wait of zero
// only tries.
int LockRange(int fd, TLockKind kind, std::int64_t start, std::int64_t length,
              std::chrono::milliseconds wait);

// Whether a lock call failed because the file system has no locks (a
// network mount without a lock service), not because another holds one.
bool LocksUnavailable(int error);

// While one lives on a thread, every lock wait there ends by one deadline,
// `bound` (the outermost one's) after the first wait: one call of a caller
// waits at most `bound` in all, however many locks its steps wait for.
struct TCallBound;
class TLockWaitBound final {
 public:
  explicit TLockWaitBound(std::chrono::milliseconds bound);
  ~TLockWaitBound();
  TLockWaitBound(const TLockWaitBound&) = delete;
  TLockWaitBound& operator=(const TLockWaitBound&) = delete;

 private:
  // The thread's bound where this one is the outermost, else null.
  TCallBound* outermost_;
};

// The end of a wait of `wait` from now, brought forward to the deadline of
// the thread's bound, where one lives.
std::chrono::steady_clock::time_point LockWaitEnd(std::chrono::milliseconds wait);

enum class TFileStep {
  Open,
  Write,
  Sync,
  Close,
  Rename,
  Read,
  Lock,
  Stat,  // every look: Stat, StatNoFollow, StatOf, IsFile, IsFolder
  Unlink,
  SyncFolder,
  Truncate,
  Chown,
  Access,
  MakeFolder,
  ListFolder,
  FullPath,
  Touch,
  RemoveTree,
  Attribute,  // every set, read and removal of an extended attribute
};

enum class TFaultEffect {
  Fail,         // the call does nothing and fails with the planned errno
  FailHalfway,  // a read or write moves half its bytes, then fails (a disk filling up)
  EndProcess,   // the process ends at once, as if killed, before the call
};

// The nth call of `step` (counted from when the fault is planned) on a path
// that contains `pathPart` takes `effect` (a read cut half-way reads half its
// bytes and fails). The calls on a descriptor know the path it was opened
// with through Open (a folder's too).
struct TFileFault {
  TFileStep step;
  std::string pathPart;
  int nth = 1;
  int error = 5;  // EIO
  TFaultEffect effect = TFaultEffect::Fail;
};

void PlanFileFault(const TFileFault& fault);
void ClearFileFaults();
// How many planned faults have fired since the last ClearFileFaults.
int FiredFileFaults();
// Whether the fault planned `index`th (from 0) since then has fired.
bool PlannedFaultFired(std::size_t index);

}  // namespace vxfile
