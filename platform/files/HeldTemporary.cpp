#include "platform/files/HeldTemporary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"

namespace {

constexpr std::size_t kRandomLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomLetters() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random(std::random_device{}() ^ unsigned(::getpid()));
  std::string letters;
  unsigned mixed = random() ^ (counter.fetch_add(1) * 2654435761u);
  for (std::size_t i = 0; i < kRandomLetters; ++i, mixed /= 36) letters += kLetters[mixed % 36];
  return letters;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Files of one name in different folders share the cache folder: their
// temporaries there carry a digest of the file's whole path.
std::string PathDigest(const std::string& target) {
  std::error_code ignored;
  const std::string whole = std::filesystem::absolute(target, ignored).lexically_normal().string();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : whole) hash = (hash ^ c) * 1099511628211ull;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still leads to the file open on `fd` (a remover may have
// taken the name away between the open and the lock); errno set when this
// cannot be told.
std::optional<bool> StillNamed(int fd, const std::string& path) {
  struct stat byName, byHandle;
  if (vxfile::StatOf(fd, &byHandle) != 0) return std::nullopt;
  if (vxfile::Stat(path, &byName) != 0) return errno == ENOENT ? std::optional(false) : std::nullopt;
  return SameFile(byName, byHandle);
}

bool HeldElsewhere(int fd) {
  using namespace std::chrono_literals;
  return vxfile::LockRange(fd, F_WRLCK, 0, 0, 0ms) != 0 && errno == EBUSY;
}

}  // namespace

THeldTemporary::~THeldTemporary() { Remove(); }

bool THeldTemporary::MakeBeside(const std::string& target, mode_t mode) {
  return Make(TemporaryPlacesOf(target).front().stem, mode);
}

bool THeldTemporary::MakeInCache(const std::string& target, mode_t mode) {
  const std::vector<TTemporaryPlace> places = TemporaryPlacesOf(target);
  if (places.size() < 2) {
    errno = ENOENT;
    return false;
  }
  std::error_code ignored;
  std::filesystem::create_directories(places.back().folder, ignored);
  return Make(places.back().stem, mode);
}

// A remover that took the new name's lock first is about to remove it: the
// writer lets it and takes another name. A file system without these locks
// leaves the temporary unheld, which no remover can take either.
bool THeldTemporary::Make(const std::string& stem, mode_t mode) {
  Remove();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = stem + "." + RandomLetters() + "~";
    const int fd = vxfile::Open(path, O_RDWR | O_CREAT | O_EXCL, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    const std::optional<bool> named = HeldElsewhere(fd) ? std::optional(false) : StillNamed(fd, path);
    if (named == true) {
      path_ = path;
      holder_ = fd;
      return true;
    }
    if (named.has_value()) {  // a remover's, or removed already
      vxfile::Close(fd);
      continue;
    }
    const int error = errno;
    vxfile::Unlink(path);
    vxfile::Close(fd);
    errno = error;
    return false;
  }
  errno = EEXIST;
  return false;
}

void THeldTemporary::Remove() {
  if (holder_ >= 0) vxfile::Unlink(path_);
  LetGo();
}

void THeldTemporary::LetGo() {
  if (holder_ >= 0) vxfile::Close(holder_);
  holder_ = -1;
  path_.clear();
}

std::vector<TTemporaryPlace> TemporaryPlacesOf(const std::string& target) {
  std::vector<TTemporaryPlace> places{{FolderOf(target), target}};
  const std::string cache = UserProgramFolder("XDG_CACHE_HOME", ".cache");
  if (!cache.empty()) places.push_back({cache, cache + "/" + NameOf(target) + "-" + PathDigest(target)});
  return places;
}

bool IsTemporaryName(const std::string& name, const TTemporaryPlace& place) {
  const std::string prefix = NameOf(place.stem) + ".";
  if (name.size() != prefix.size() + kRandomLetters + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.back() != '~')
    return false;
  const std::string_view letters = std::string_view(name).substr(prefix.size(), kRandomLetters);
  return letters.find_first_not_of(kLetters) == std::string_view::npos;
}

int TakeLeftTemporary(const std::string& path) {
  using namespace std::chrono_literals;
  const int fd = vxfile::Open(path, O_RDWR);
  if (fd < 0) return -1;
  if (vxfile::LockRange(fd, F_WRLCK, 0, 0, 0ms) != 0 || StillNamed(fd, path) != true) {
    vxfile::Close(fd);
    return -1;
  }
  return fd;
}
