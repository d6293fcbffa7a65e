// The open table of a table-bound object, as a table command or function
// acts on it, and the write batches of a chain's table commands.
#pragma once

class TODFFile;

namespace vxscene {
class TAnimateObj;
class TScriptedScene;
}  // namespace vxscene

namespace vxscene::script {

// Null for no scene or object, another kind of object or a table that is
// not open.
TODFFile* OpenTableOf(TScriptedScene* scene, TAnimateObj* object);

// The same table, for a command that writes it. From the first such command
// of a chain on a table to the chain's end the table is held in a write
// batch, so that a script writing several records pays for the table's
// lock once; readers still wait no longer than one step, and other writers
// wait for the chain's work, whose time is bounded. A table open for
// reading has no batch, nor one whose lock cannot be had (its steps take
// the lock as usual).
TODFFile* WrittenTableOf(TScriptedScene* scene, TAnimateObj* object);
// Ends the batches of the chain, as it ends and before it waits for the
// user (a message box); the chain's next write takes its batch afresh.
void EndChainBatches();
// Ends the chain's batch on the table, before the table is freed.
void EndChainBatch(const TODFFile& table);

}  // namespace vxscene::script
