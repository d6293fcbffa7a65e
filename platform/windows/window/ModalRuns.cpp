/*
 * Keeps one process-wide list of plain functions, each held once and in the order added, and runs
 * them when a modal run starts.
 */
#include "platform/windows/window/ModalRuns.h"

#include <algorithm>
#include <vector>

namespace vxwin {
namespace {

std::vector<TLetGo>& LetGoes() {
  static std::vector<TLetGo> letGoes;
  return letGoes;
}

}  // namespace

void LetGoAtModalRuns(TLetGo letGo) {
  if (std::ranges::find(LetGoes(), letGo) == LetGoes().end()) LetGoes().push_back(letGo);
}

void ModalRunStarts() {
  for (const TLetGo letGo : LetGoes()) letGo();
}

}  // namespace vxwin
