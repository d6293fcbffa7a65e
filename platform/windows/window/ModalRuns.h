// What the process lets go before a modal run waits for the user. A holder
// of something other processes wait for (a script chain's write batches on
// its tables) names how to let it go; each modal run, a message box or a
// modal form, lets it go as it starts, so that no other process waits for
// the user's answer.
#pragma once

namespace vxwin {

using TLetGo = void (*)();

// Adds letGo to what every modal run lets go; a function added again is
// still run once.
void LetGoAtModalRuns(TLetGo letGo);
// Runs what was added, in the order it was added; each modal run calls it
// as it starts.
void ModalRunStarts();

}  // namespace vxwin
