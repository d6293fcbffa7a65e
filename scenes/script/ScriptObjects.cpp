#include "scenes/script/ScriptObjects.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/windows/window/ModalRuns.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/RunBounds.h"
#include "tabledb/files/ODFFile.h"

namespace vxscene::script {
namespace {

struct TChainBatch {
  const TODFFile* Table;
  std::unique_ptr<TODFFile::TWriteBatch> Batch;  // none when it could not be had
};

// The batches of the chain under way (scripts run on one thread).
std::vector<TChainBatch> chainBatches;

}  // namespace

TODFFile* OpenTableOf(TScriptedScene* scene, TAnimateObj* object) {
  TTableObject* bound = scene ? scene->TableObject(object) : nullptr;
  TODFFile* table = bound ? bound->Table() : nullptr;
  return table && table->IsOpen() ? table : nullptr;
}

TODFFile* WrittenTableOf(TScriptedScene* scene, TAnimateObj* object) {
  TODFFile* table = OpenTableOf(scene, object);
  if (table == nullptr || !table->OpenedForWriting() || TopLevelRunUnderWay() == 0 ||
      std::ranges::any_of(chainBatches, [&](const TChainBatch& held) { return held.Table == table; }))
    return table;
  // A modal run (the run's own message box, or a host's form or box in one
  // of its events) waits for the user: other writers do not.
  vxwin::LetGoAtModalRuns(EndChainBatches);
  // A batch that could not be had within the lock's bound is not asked for
  // again in this chain: each command's own step waits once, not twice.
  auto batch = std::make_unique<TODFFile::TWriteBatch>(*table);
  chainBatches.push_back({table, *batch ? std::move(batch) : nullptr});
  return table;
}

void EndChainBatches() { chainBatches.clear(); }

void EndChainBatch(const TODFFile& table) {
  std::erase_if(chainBatches, [&](const TChainBatch& held) { return held.Table == &table; });
}

}  // namespace vxscene::script
