// The program block: one copy per user, the data module, the main window and
// the message loop.
#pragma once

namespace lessons {

// Another copy of the program holds the main window's key: it was asked to
// come to the front.
bool IsAnotherCopyRunning();
// Blocks of pictures and sounds go back to the system when they are freed,
// so that walking through the units does not leave the process larger.
void ReturnLargeBlocksWhenFreed();
// Runs the program to its end; the exit code.
int RunProgram();

}  // namespace lessons
