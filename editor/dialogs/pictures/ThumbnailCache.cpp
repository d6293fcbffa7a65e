/*
 * Keeps one picture handle per cell, freeing it when the box changes or the cache is cleared, so a
 * returned handle must not outlive that.
 */
#include "editor/dialogs/pictures/ThumbnailCache.h"

#include "platform/base/GlobalMemory.h"

namespace vxedit {

void TThumbnailCache::Clear() {
  for (const TEntry& entry : entries_)
    if (entry.Picture != 0) GlobalFree(entry.Picture);
  entries_.clear();
}

HGLOBAL TThumbnailCache::Get(std::size_t cell, const std::string& file, SIZE box, const TLoader& load) {
  if (cell >= entries_.size()) entries_.resize(cell + 1);
  TEntry& entry = entries_[cell];
  // A failed load counts as loaded, so its 0 comes back without another try.
  if (entry.Loaded && entry.Box.cx == box.cx && entry.Box.cy == box.cy) return entry.Picture;
  if (entry.Picture != 0) GlobalFree(entry.Picture);
  entry = {load(file, box), box, true};
  return entry.Picture;
}

}  // namespace vxedit
