/*
 * Joins a player, a button and a position bar into one panel and keeps them in step through
 * callbacks. The button starts or stops the player, the player reports steps to the bar and mode
 * changes to the glyph, and moving the bar sets the player's frame. LayOut sizes the children from
 * the panel, while SizeToPlayer sizes the panel from the player.
 */
#include "ui/avi/AVIWin.h"

#include "controls/scheme/PaletteMessages.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "platform/modules/Modules.h"
#include "platform/modules/Resources.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/resources/Bitmaps.h"
#include "ui/avi/AVIGlyphs.h"

namespace {

using namespace avi_glyphs;

MODULE_RESOURCE(kPlayGlyph, vxwin::kBitmapResourceType, u"AVIPLAY", kPlay.data(), DWORD(kPlay.size()));
MODULE_RESOURCE(kStopGlyph, vxwin::kBitmapResourceType, u"AVISTOP", kStop.data(), DWORD(kStop.size()));

constexpr int kMargin = 6;
constexpr int kBelowPlayer = 32;
constexpr int kButtonSize = 16;

// The bitmap resource as a picture of its own.
void LoadGlyph(TBitmap& glyph, LPCWSTR name) {
  const TOwnedBitmap picture(LoadBitmapW(ThisModule(), name));
  BITMAP size{};
  GetObjectW(picture.get(), sizeof size, &size);
  glyph.SetSize(size.bmWidth, size.bmHeight);
  const TMemoryDC source;
  const TSelection selected(source.get(), picture.get());
  BitBlt(glyph.Canvas()->Handle(), 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
}

}  // namespace

TAVIWin::TAVIWin(TComponent* owner)
    : TWinControl256(owner),
      player_(new TAVIControl(this)),
      button_(new TPicButton(this)),
      bar_(new TMedScroll(this)) {
  player_->SetParent(this);
  button_->SetParent(this);
  button_->SetLayout(blTop);
  button_->SetEnabled(false);
  button_->OnClick = [this](TPersistent*) {
    if (player_->Mode() == avmPlaying) {
      player_->Stop();
    } else {
      player_->Play();
    }
  };
  ShowGlyph(false);
  bar_->SetParent(this);
  bar_->SetEnabled(false);
  bar_->SetTrackStyle(mssBar);
  bar_->SetFillPassed(true);
  bar_->SetTickMarks(mtsRightBottom);
  // SetFrameIndex ignores an index equal to the current one, so a position set from OnPosition
  // cannot loop back through this handler.
  bar_->OnChange = [this](TPersistent*, int position) { player_->SetFrameIndex(DWORD(position)); };
  player_->OnPosition = [this](TPersistent*) { bar_->SetPosition(int(player_->FrameIndex())); };
  player_->OnNotifyMode = [this](TPersistent*) { ShowGlyph(player_->Mode() == avmPlaying); };
  // Comes last because it runs LayOut, which uses all three children.
  SetBounds(0, 0, 320, 200);
}

// Stopping raises OnNotifyMode, whose handler sets the button's glyph, so it has to happen while
// this panel and the button still exist.
TAVIWin::~TAVIWin() { player_->Stop(); }

void TAVIWin::SetFilename(const std::string& filename) {
  filename_ = filename;
  player_->SetFilename(filename);
}

void TAVIWin::SetActive(bool active) {
  player_->SetActive(active);
  // Read back, as the file may have failed to open; the button and bar are then disabled.
  const bool open = player_->Active();
  if (open) {
    if (player_->AutoSize()) SizeToPlayer();
    bar_->SetMax(int(player_->FrameCount()));
  }
  bar_->SetEnabled(open);
  button_->SetEnabled(open);
}

void TAVIWin::SetAutoSize(bool autoSize) {
  player_->SetAutoSize(autoSize);
  if (autoSize && player_->Active()) SizeToPlayer();
}

void TAVIWin::SizeToPlayer() {
  // The reverse of LayOut: a 320 x 240 player gives a 332 x 272 panel.
  SetBounds(Left(), Top(), player_->Width() + 2 * kMargin, player_->Height() + kBelowPlayer);
}

void TAVIWin::SetBounds(int left, int top, int width, int height) {
  TWinControl256::SetBounds(left, top, width, height);
  LayOut();
}

void TAVIWin::LayOut() {
  const int width = ClientWidth();
  const int height = ClientHeight();
  // A 320 x 200 client puts a 308 x 168 player at 6, 6, the button at 6, 180 and the bar from 26
  // to 316.
  player_->SetBounds(kMargin, kMargin, width - 2 * kMargin, height - kBelowPlayer);
  button_->SetBounds(kMargin, height - 20, kButtonSize, kButtonSize);
  bar_->SetBounds(26, height - 20, width - 30, kButtonSize);
}

void TAVIWin::ShowGlyph(bool playing) {
  TBitmap glyph;
  LoadGlyph(glyph, playing ? u"AVISTOP" : u"AVIPLAY");
  button_->SetGlyph(&glyph);
}

void TAVIWin::PassColors() {
  button_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  bar_->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  Invalidate();
}

void TAVIWin::CreateParams(TCreateParams& params) {
  TWinControl256::CreateParams(params);
  // Keeps the fill in PaintWindow from painting over the children.
  params.Style |= WS_CLIPCHILDREN;
}

void TAVIWin::PaintWindow(HDC dc) {
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), FALSE, TRealize::Yes);
  RECT client = ClientRect();
  const HBRUSH back = CreateSolidBrush(ColorToRGB(BackColor()));
  FillRect(dc, &client, back);
  DeleteObject(back);
  DrawFrame3D(dc, client, BackColor(), clBlack);
  InflateRect(&client, -1, -1);
  DrawFrame3D(dc, client, HighColor(), ShadColor());
  // Lies one pixel outside the player, where the child does not cover it; the swapped colours make
  // the player look sunken.
  RECT around{player_->Left() - 1, player_->Top() - 1, player_->Left() + player_->Width() + 1,
              player_->Top() + player_->Height() + 1};
  DrawFrame3D(dc, around, ShadColor(), HighColor());
}

void TAVIWin::Dispatch(TMessage& message) {
  // The inherited handling comes first, so PassColors reads the colours after it.
  TWinControl256::Dispatch(message);
  if (message.Msg == CM_COLORCHANGED) PassColors();
}
