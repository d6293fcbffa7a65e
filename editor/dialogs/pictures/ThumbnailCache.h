// The decoded thumbnails of the picture grid's cells, each kept for the box
// it was made for: a repaint after a scroll or a selection draws them
// without reading and decoding the files again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace vxedit {

class TThumbnailCache final {
 public:
  // A file's picture as a packed DIB fitting the box; 0 when it gives none.
  using TLoader = std::function<HGLOBAL(const std::string& file, SIZE box)>;

  TThumbnailCache() = default;
  TThumbnailCache(const TThumbnailCache&) = delete;
  TThumbnailCache& operator=(const TThumbnailCache&) = delete;
  ~TThumbnailCache() { Clear(); }

  // Frees every thumbnail; for a new listing.
  void Clear();
  // The cell's thumbnail (still owned here), loaded on first use or when
  // the box changed; 0 when the file gives none.
  HGLOBAL Get(std::size_t cell, const std::string& file, SIZE box, const TLoader& load);

 private:
  struct TEntry {
    HGLOBAL Picture = 0;
    SIZE Box{};
    bool Loaded = false;
  };
  std::vector<TEntry> entries_;
};

}  // namespace vxedit
