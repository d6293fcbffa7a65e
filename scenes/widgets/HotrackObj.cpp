/*
 * Shows a window of fixed height onto a taller picture page and turns mouse positions into the
 * page's text regions. Block bytes reach Source from the stream, a property or a copy;
 * ReloadFromSource decodes them into Page, and LinkScrollBar then resets the scroll range. Hiding
 * the object drops the decoded page but keeps Source, so a later Step can decode it again. Offset
 * maps object rows to page rows for both drawing and hit testing, while HotRegion indexes
 * Page.Regions and has to be reset whenever Page is replaced.
 */
#include "scenes/widgets/HotrackObj.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/GlobalMemory.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/widgets/ScrollbarObj.h"

namespace vxscene {

namespace {

constexpr int kWheelStep = 12;

// The text as a decimal integer; 0 when it is not one.
std::int32_t TextNumber(const std::string& text) {
  // The end pointer must reach the terminator: "12" gives 12, while "12a" stops at the letter and
  // gives 0.
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0' ? std::int32_t(value) : 0;
}

}  // namespace

TDibHotrackObj::TDibHotrackObj() {
  TypeCode = SOT_HOTRACK;
  SetUserEventName("OnHotrack");
}

void TDibHotrackObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  const auto& other = static_cast<const TDibHotrackObj&>(source);
  CopyFields<THotrackFields>(*this, source);
  // The picture is not shared between the two objects: the decoded page is written to a new block,
  // which the copy then decodes for itself.
  if (other.HasPage()) Source = WriteDibTrackPage(other.Page.Picture.get(), other.Page.Regions);
  ReloadFromSource();
}

void TDibHotrackObj::LoadPage(const BYTE* bytes, std::size_t size) {
  // Cleared before decoding, so a block that fails leaves neither an old page nor an index into
  // its regions.
  Page = {};
  HotRegion = -1;
  TDibTrackPage page;
  SourceFailed = ReadDibTrackPage(bytes, size, page) != TDibTrackResult::Ok;
  if (!SourceFailed) {
    Page = std::move(page);
    Width = std::int16_t(Page.Picture->Width);
    // The width follows the picture, but a Height already set stays as the window: 200 on a page
    // of 500 rows leaves 300 to scroll.
    if (Height == 0) Height = std::int16_t(Page.Picture->Height);
  }
  LinkScrollBar();
}

void TDibHotrackObj::ReloadFromSource() {
  if (!SourceFailed && !Source.empty()) LoadPage(Source.data(), Source.size());
}

void TDibHotrackObj::LinkScrollBar() {
  Offset = 0;
  auto* bar = static_cast<TDibScrollbarObj*>(ScrollBar.Get());
  if (!bar || !HasPage()) return;
  // A page of 500 rows in a height of 200 gives the bar a Max of 300; a page of 150 gives -50, so
  // Max is 0 and the bar is hidden.
  const int room = int(Page.Picture->Height) - Height;
  bar->Linked = this;
  bar->Max = std::int16_t(std::max(room, 0));
  bar->SetPosition(0);
  bar->SetVisible(room > 0);
}

void TDibHotrackObj::Prepare() {
  TAnimateObj::Prepare();
  TAnimateObj* named = Scene && !ScrollBarName.empty() ? Scene->FindObject(ScrollBarName) : nullptr;
  // Other object types are refused here because the later static_casts to TDibScrollbarObj rely on
  // it.
  ScrollBar = named && named->ObjectType() == SOT_SCROLLBAR ? named : nullptr;
  LinkScrollBar();
}

void TDibHotrackObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  ScrollBarName.clear();
  stream.SoundName(ScrollBarName);
  const std::int32_t size = stream.I32();
  // Checked before the cast, which would turn a negative size into a huge count.
  if (size < 0) throw ESceneFormat("negative page block size");
  const std::uint8_t* bytes = stream.Bytes(std::size_t(size));
  Source.assign(bytes, bytes + size);
  SourceFailed = 0;
  // A hidden object keeps only the block; Step decodes it when it finds no page.
  if (Visible) ReloadFromSource();
}

void TDibHotrackObj::SetOffset(int offset) {
  if (!HasPage()) return;
  const int room = int(Page.Picture->Height) - Height;
  if (room <= 0) return;
  Offset = std::clamp(offset, 0, room);
}

void TDibHotrackObj::ScrollBy(int, int dy) { SetOffset(Offset + dy); }

void TDibHotrackObj::ReleaseResources() {
  TAnimateObj::ReleaseResources();
  Page = {};
  HotRegion = -1;
}

void TDibHotrackObj::SetVisible(bool visible) {
  TAnimateObj::SetVisible(visible);
  if (!visible) ReleaseResources();
}

void TDibHotrackObj::Step() {
  if (!HasPage()) ReloadFromSource();
}

const TPropTable& TDibHotrackObj::PropertyRows() const {
  using R = TPropRowsOf<TDibHotrackObj>;
  static const TPropRow kRows[] = {
      R::Row(
          PROP_POSITION, [](const TDibHotrackObj& o) { return PropNumber(o.Offset); },
          [](TDibHotrackObj& o, std::int32_t number) { o.SetOffset(number); }),
      R::Field<&TDibHotrackObj::ShowHighlight>(PROP_SHOWHIGHLIGHT),
      R::Field<&TDibHotrackObj::HighlightColor>(PROP_COLOR),
      // A global block reference; the block stays the caller's.
      R::Row(PROP_DATA, nullptr,
             [](TDibHotrackObj& o, std::int32_t number) {
               const HGLOBAL block = HGLOBAL(std::uint32_t(number));
               const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
               if (!bytes) return;
               // The bytes are copied while the block is locked. GlobalSize may exceed the size
               // asked for at allocation, so Source can end in extra bytes.
               o.Source.assign(bytes, bytes + GlobalSize(block));
               GlobalUnlock(block);
               o.SourceFailed = 0;
               o.ReloadFromSource();
             }),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

int TDibHotrackObj::RegionAt(int x, int y) const {
  // With YPos 100 and Offset 40, a pointer at y 130 looks up page row 70. The pointer difference
  // turns the region found into its index.
  const TDibTrackRegion* region = DibTrackRegionAt(Page.Regions, x - XPos, y - YPos + Offset);
  return region ? int(region - Page.Regions.data()) : -1;
}

bool TDibHotrackObj::MouseMove(int x, int y) {
  // Stored before the region checks, so the wheel also works between regions.
  PointerInside = HitTest(x, y);
  if (!PointerInside || !HasPage() || Page.Regions.empty()) {
    HotRegion = -1;
    return false;
  }
  HotRegion = RegionAt(x, y);
  if (HotRegion < 0) return false;
  const TDibTrackRegion& region = Page.Regions[std::size_t(HotRegion)];
  if (TSceneHost* host = Scene ? Scene->EventHost() : nullptr)
    host->Track(*Scene, *this, region.Rect, region.ID);
  return true;
}

bool TDibHotrackObj::MouseDown(int x, int y) {
  if (!HasPage() || Page.Regions.empty() || !HitTest(x, y)) return false;
  const int index = RegionAt(x, y);
  if (index < 0) return false;
  // A copy, because the text is still needed after the host call, which receives this object and
  // could replace the page.
  const TDibTrackRegion region = Page.Regions[std::size_t(index)];
  ClickedText = region.ID;
  if (TSceneHost* host = Scene ? Scene->EventHost() : nullptr)
    host->HotTrack(*Scene, *this, region.Rect, region.ID);
  if (HasEvent(SEV_USER) && Scene) {
    Scene->EventText = region.ID;
    Scene->EventValue1 = TextNumber(region.ID);
    Scene->EventValue2 = 0;
    RunEvent(SEV_USER, SEV_DATA);
  }
  return true;
}

bool TDibHotrackObj::MouseWheel(int delta) {
  if (!PointerInside) return false;
  // Only the sign of delta counts. The bar is given Offset after clamping, so 5 wheeled up becomes
  // 0 and not -7.
  SetOffset(Offset + (delta > 0 ? -kWheelStep : kWheelStep));
  if (auto* bar = static_cast<TDibScrollbarObj*>(ScrollBar.Get())) bar->SetPosition(Offset);
  return true;
}

void TDibHotrackObj::Draw() {
  if (!Visible || !HasPage() || !Scene || !Scene->BackBuffer()) return;
  if (ShowHighlight && HotRegion >= 0) {
    const std::string& text = Page.Regions[std::size_t(HotRegion)].ID;
    for (const TDibTrackRegion& region : Page.Regions) {
      if (region.ID != text) continue;
      // Cuts the bar to the window: with YPos 100, Offset 30 and a region from 20 to 40, rows 90
      // to 110 shrink to 100 to 110. A region scrolled out of view ends with top not below bottom
      // and is skipped.
      const int top = std::max(YPos + region.Rect.top - Offset, int(YPos));
      const int bottom = std::min(YPos + region.Rect.bottom - Offset, YPos + Height);
      if (top < bottom)
        Scene->BackBuffer()->BarMerge(XPos + region.Rect.left, top, XPos + region.Rect.right - 1, bottom - 1,
                                      HighlightColor, WORD(Opacity));
    }
  }
  Scene->BackBuffer()->DrawPeace(XPos, YPos, Page.Picture.get(), 0, Offset, Width, Height, 1, 1);
}

bool TDibHotrackObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

// Takes coordinates relative to the object, unlike HitTest, which takes scene coordinates.
bool TDibHotrackObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

RECT TDibHotrackObj::PixelArea() const { return {0, 0, Width, Height}; }

}  // namespace vxscene
