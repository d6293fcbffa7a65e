// What the two record players share: the target DC drawn on in device
// pixels, the metafile's own mapping (kept on a DC of its own, so mapping
// modes follow this layer's rules) composed with the placement of the
// picture, the metafile's object table, and the dispatch of records by
// their kind.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/RecordReader.h"

class Playback final {
 public:
  // The target's state is saved and its mapping set to device pixels; the
  // metafile's mapping starts as the target's was. The destructor restores
  // the target and deletes every object playback made.
  explicit Playback(HDC target);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  bool Ready() const { return mapping_ != 0; }
  HDC Target() const { return target_; }

  // Places the picture: `source` (the metafile's device units) fills
  // `rect` (the target's logical units); the metafile's mapping starts
  // from MM_TEXT.
  void Place(const RECT& source, const RECT& rect);

  // The metafile's mapping records.
  void SetMapMode(int mode);
  void SetWindowOrg(int x, int y);
  void SetWindowExt(int x, int y);
  void SetViewportOrg(int x, int y);
  void SetViewportExt(int x, int y);
  void OffsetWindowOrg(int dx, int dy);
  void OffsetViewportOrg(int dx, int dy);

  // Metafile logical units to target pixels; a point may lie beyond what a
  // LONG holds (a corner reached by an extent).
  POINT Map(double x, double y) const;
  RECT MapRect(LONG left, LONG top, LONG right, LONG bottom) const;
  int MapWidth(LONG width) const;
  int MapHeight(LONG height) const;

  // The object table: `size` entries; each entry holds what a record made.
  void SizeTable(std::size_t size);
  // The lowest free entry (Windows metafiles), or -1 when all are taken.
  int FreeEntry() const;
  bool StorePen(std::size_t entry, const LOGPEN& pen);
  // A brush made from `brush`, or a placeholder where none can be made.
  bool StoreBrush(std::size_t entry, const LOGBRUSH& brush);
  // A pattern brush of the DIB `info` with its rows `bits`, or a placeholder
  // where none can be made.
  bool StorePatternBrush(std::size_t entry, const BITMAPINFO* info, const BYTE* bits, UINT usage);
  bool StoreFont(std::size_t entry, const LOGFONTW& font);
  // An object not drawn with (a palette, a region) that holds its entry.
  bool StorePlaceholder(std::size_t entry);
  bool Select(std::size_t entry);
  bool Delete(std::size_t entry);
  // An object made for playback, deleted with it; 0 when too many were made.
  HGDIOBJ Keep(HGDIOBJ object);

  // A record a check refused, recorded as the last refusal. A refusal costs
  // about a hundred times a record read, so one play refuses at most
  // kMostRefusedRecords: a metafile of refused records costs what a few
  // thousand drawn ones do.
  void Refused(TMetafileGuard guard);
  bool MayRefuse() const { return refused_ < kMostRefusedRecords; }
  static constexpr int kMostRefusedRecords = 4096;

  // SaveDC/RestoreDC of the metafile: only its own saves are restored.
  void Save();
  bool Restore(int relative);

 private:
  enum class Kind { kPen, kBrush, kFont, kPlaceholder };
  struct Entry {
    Kind kind = Kind::kPlaceholder;
    LOGPEN pen;
    HBRUSH brush = 0;
    LOGFONTW font;
  };
  bool Store(std::size_t entry, Entry value);
  bool StoreMadeBrush(std::size_t entry, HGDIOBJ brush);
  void Remap();

  HDC target_ = 0;
  int targetSave_ = 0;
  HDC mapping_ = 0;
  int saves_ = 0;
  int refused_ = 0;
  double placeScaleX_ = 1, placeScaleY_ = 1, placeX_ = 0, placeY_ = 0;  // metafile device to target
  // Logical to target pixels, from the mapping DC and the placement.
  double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
  std::vector<std::optional<Entry>> table_;
  std::vector<HGDIOBJ> made_;
};

// One kind of record a player acts upon: its type and what reads and does it.
using RecordHandler = bool (*)(Playback& play, RecordReader& in);
struct RecordKind {
  DWORD type;
  RecordHandler handler;
};

// Plays one record of `type` by the table `kinds`, counting it drawn, or
// skipped when its kind is not in the table, a check refuses it (which is
// recorded) or its drawing does not happen. Once the play has refused its
// share of records the rest are passed over unread.
template <std::size_t N>
void PlayRecord(const RecordKind (&kinds)[N], DWORD type, Playback& play, RecordReader& in,
                PlaybackCounts& tally) {
  for (const RecordKind& kind : kinds) {
    if (kind.type != type || !play.MayRefuse()) continue;
    bool drawn = false;
    try {
      drawn = kind.handler(play, in);
    } catch (const EMetafileFormat& refusal) {
      play.Refused(refusal.Guard);
    }
    ++(drawn ? tally.drawn : tally.skipped);
    return;
  }
  ++tally.skipped;
}

// The eight style bytes of a font as both kinds of record hold them, from
// italic to pitch and family.
void ReadFontStyle(RecordReader& in, LOGFONTW& font);
