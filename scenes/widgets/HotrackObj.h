// The hot-track page object (type 34): a picture page taller than the
// object, scrolled vertically, with rectangular hot regions that each carry
// a short text. The region under the mouse (and every region with the same
// text) can be highlighted; a click tells the host and runs OnHotrack with
// the region's text. The page is the shared picture page block.
#pragma once

#include <vector>

#include "scenes/core/AnimateObj.h"
#include "ui/hotrack/HotTrackPage.h"

namespace vxscene {

enum : BYTE { SOT_HOTRACK = 34 };

struct THotrackFields {
  BYTE ShowHighlight = 0;
  COLORREF HighlightColor = 0x000080;
  // The page block the page comes from; kept so that a released page comes
  // back from memory, and a block that failed once is not read again.
  std::vector<BYTE> Source;
};

class TDibHotrackObj final : public TAnimateObj, public THotrackFields {
 public:
  TDibHotrackObj();

  TDibTrackPage Page;
  // Index into Page.Regions of the region under the mouse, -1 none.
  int HotRegion = -1;
  std::int32_t Offset = 0;
  TObjRef ScrollBar;
  std::string ScrollBarName;
  std::string ClickedText;
  BYTE SourceFailed = 0;
  // The pointer was over the object at its last move (the wheel acts there).
  BYTE PointerInside = 0;

  // Replaces the page by a block's (empty when the block is not a page).
  void LoadPage(const BYTE* bytes, std::size_t size);
  bool HasPage() const { return Page.Picture != nullptr; }
  // Offset clamped into 0..(page height - Height); nothing without a page
  // taller than the object.
  void SetOffset(int offset);

  void SetVisible(bool visible) override;
  void ScrollBy(int dx, int dy) override;
  void ReleaseResources() override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  bool MouseMove(int x, int y) override;
  bool MouseDown(int x, int y) override;
  bool MouseWheel(int delta) override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibHotrackObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void LinkScrollBar();
  void ReloadFromSource();
  int RegionAt(int x, int y) const;
};

}  // namespace vxscene
