/*
 * Holds a per-key lock for one process and lets later starts of the same program reach it.
 * ClaimInstance drops any earlier claim and tries the lock without waiting. The winner records its
 * executable path in the lock file and binds a datagram socket; a loser compares that path with
 * its own and signals the holder only when they match. One static Holder keeps both descriptors
 * until Release, and signals sit in its socket until TakeRaiseSignal polls for them.
 */
#include "platform/windows/exchange/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vxinstance {

namespace {

struct Holder {
  int lockFile = -1;
  int socket = -1;
  std::string socketPath;
  ~Holder() { Release(); }
  void Release() {
    // The socket file goes while the lock is still held. The other way round, a new holder could
    // bind its socket in between and have it unlinked here.
    if (socket >= 0) {
      close(socket);
      unlink(socketPath.c_str());
    }
    if (lockFile >= 0) close(lockFile);
    socket = lockFile = -1;
  }
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

std::string OwnProgram() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// Keys name files: anything but letters and digits becomes '_'.
std::string FileKey(const std::string& key) {
  std::string name;
  for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // A path that just fills sun_path is refused too, which leaves room for the ending zero already
  // there from the clearing: with 108 bytes, 107 characters fit.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

std::string ReadHolderProgram(int file) {
  char buffer[4096];
  const ssize_t read = pread(file, buffer, sizeof buffer, 0);
  return read > 0 ? std::string(buffer, std::size_t(read)) : std::string();
}

void SignalHolder(const std::string& socketPath) {
  const int peer = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address;
  if (peer >= 0 && FillAddress(socketPath, address))
    sendto(peer, "raise", 5, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (peer >= 0) close(peer);
}

void Listen(Holder& holder) {
  // A holder that ended without Release leaves its socket file behind, and bind fails on an
  // existing path. The caller has the lock by now, so the file is no other holder's.
  unlink(holder.socketPath.c_str());
  holder.socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address;
  if (holder.socket < 0 || !FillAddress(holder.socketPath, address) ||
      bind(holder.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (holder.socket >= 0) close(holder.socket);
    holder.socket = -1;
  }
}

}  // namespace

std::string RuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
    return runtime;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("vx-" + std::to_string(getuid()))).string();
  mkdir(folder.c_str(), 0700);
  return folder;
}

Claim ClaimInstance(const std::string& key) {
  Holder& holder = TheHolder();
  holder.Release();
  const std::string base = RuntimeFolder() + "/" + FileKey(key);
  const int file = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return Claim::kFirst;  // no lock to be had: run as the only copy
  const std::string program = OwnProgram();
  holder.socketPath = base + ".sock";
  // The kernel drops a flock when its holder ends, however it ends, so a leftover lock file alone
  // does not block a start.
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    const bool same = ReadHolderProgram(file) == program;
    close(file);
    if (!same) return Claim::kOtherProgram;
    SignalHolder(holder.socketPath);
    return Claim::kAnotherCopy;
  }
  holder.lockFile = file;
  // A holder whose name could not be written counts as another program to
  // later starts, which then run beside it.
  const bool named =
      ftruncate(file, 0) == 0 && pwrite(file, program.data(), program.size(), 0) == ssize_t(program.size());
  static_cast<void>(named);
  Listen(holder);
  return Claim::kFirst;
}

bool TakeRaiseSignal() {
  Holder& holder = TheHolder();
  if (holder.socket < 0) return false;
  bool signalled = false;
  // Empties the queue: three signals since the last call give a single true.
  char buffer[16];
  while (recv(holder.socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) signalled = true;
  return signalled;
}

void ReleaseInstance() { TheHolder().Release(); }

}  // namespace vxinstance
