// One running copy of a program per user: a lock file in the user's runtime
// folder, keyed by a name (the main window's class name), records which
// program holds it; a later start of the same program signals the holder
// through a socket beside it and ends, and the holder brings its window to
// the front when it sees the signal.
#pragma once

#include <string>

namespace vxinstance {

enum class Claim {
  kFirst,         // this process now holds the key
  kAnotherCopy,   // the same program holds it; it was signalled
  kOtherProgram,  // another program holds the key: this one runs without it
};

// The runtime folder: $XDG_RUNTIME_DIR, else a folder of the user's own in
// the temporary folder.
std::string RuntimeFolder();
Claim ClaimInstance(const std::string& key);
// True once for each signal that reached the holder since the last call.
bool TakeRaiseSignal();
// Gives the key up (also at exit).
void ReleaseInstance();

}  // namespace vxinstance
