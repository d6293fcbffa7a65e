#include "graphics/rows/KeptColors.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "graphics/rows/PixelRows.h"

namespace PixelRows {

namespace {

// Kept colours and indices take four bytes a pixel: the budget holds a scene
// of sprites and a few full-screen pictures while the program stays small.
constexpr std::size_t kBudgetBytes = std::size_t(16) << 20;
// Pictures seen once, remembered so that the second drawing keeps them.
constexpr std::size_t kSeenPictures = 64;
// Smaller pictures (glyphs, icons) are looked up as they are drawn: finding
// their kept colours and comparing their palettes would cost more than the
// look-up.
constexpr std::size_t kSmallestKept = 2048;

struct TPicture {
  const std::uint8_t* Pixels;
  std::size_t Bytes;
  bool operator==(const TPicture&) const = default;
};

struct TEntry {
  TPicture Picture;
  std::uint8_t Quads[1024];
  std::uint64_t LastUse;
  TKeptColors Kept;
};

struct TStore {
  std::vector<std::unique_ptr<TEntry>> Entries;
  // The entries' pictures in the same order, side by side: a drawing finds
  // its picture among a scene's sprites without reading every entry.
  std::vector<TPicture> Pictures;
  std::vector<TPicture> Seen;
  std::size_t KeptBytes = 0;
  std::uint64_t Clock = 0;
};

// Every index through the palette, none keyed.
void LookUpAll(TEntry& Entry) {
  const TPalette palette = PaletteOf(Entry.Quads);
  const std::size_t bytes = Entry.Picture.Bytes;
  constexpr std::size_t kChunk = std::size_t(1) << 20;
  for (std::size_t done = 0; done < bytes; done += kChunk)
    Best().ExpandKeyed(Entry.Kept.Indices.data() + done, palette, Entry.Kept.Colors.data() + 3 * done,
                       std::int32_t(std::min(kChunk, bytes - done)), -1);
}

void DropLeastUsed(TStore& Store) {
  const auto least = std::min_element(Store.Entries.begin(), Store.Entries.end(),
                                      [](const auto& a, const auto& b) { return a->LastUse < b->LastUse; });
  Store.KeptBytes -= 4 * (*least)->Picture.Bytes;
  Store.Pictures.erase(Store.Pictures.begin() + (least - Store.Entries.begin()));
  Store.Entries.erase(least);
}

// True the second time a picture is seen (and every time after, until it
// is kept).
bool SeenBefore(TStore& Store, const TPicture& Picture) {
  const auto seen = std::find(Store.Seen.begin(), Store.Seen.end(), Picture);
  if (seen != Store.Seen.end()) {
    Store.Seen.erase(seen);
    return true;
  }
  if (Store.Seen.size() == kSeenPictures) Store.Seen.erase(Store.Seen.begin());
  Store.Seen.push_back(Picture);
  return false;
}

}  // namespace

TKeptColors* KeptColorsOf(const std::uint8_t* Pixels, std::size_t Bytes, const std::uint8_t* Quads) {
  thread_local TStore store;
  const TPicture picture{Pixels, Bytes};
  if (Pixels == nullptr || Bytes < kSmallestKept || 4 * Bytes > kBudgetBytes / 4) return nullptr;
  ++store.Clock;
  if (const auto found = std::find(store.Pictures.begin(), store.Pictures.end(), picture);
      found != store.Pictures.end()) {
    TEntry* entry = store.Entries[std::size_t(found - store.Pictures.begin())].get();
    entry->LastUse = store.Clock;
    if (std::memcmp(entry->Quads, Quads, sizeof entry->Quads) != 0) {
      std::memcpy(entry->Quads, Quads, sizeof entry->Quads);
      LookUpAll(*entry);
    }
    return &entry->Kept;
  }
  if (!SeenBefore(store, picture)) return nullptr;
  while (!store.Entries.empty() && store.KeptBytes + 4 * Bytes > kBudgetBytes) DropLeastUsed(store);
  auto entry = std::make_unique<TEntry>();
  entry->Picture = picture;
  std::memcpy(entry->Quads, Quads, sizeof entry->Quads);
  entry->LastUse = store.Clock;
  entry->Kept.Indices.assign(Pixels, Pixels + Bytes);
  entry->Kept.Colors.resize(3 * Bytes + 1);
  LookUpAll(*entry);
  store.KeptBytes += 4 * Bytes;
  store.Pictures.push_back(picture);
  store.Entries.push_back(std::move(entry));
  return &store.Entries.back()->Kept;
}

}  // namespace PixelRows
