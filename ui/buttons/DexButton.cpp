/*
 * Runs a button that has no window of its own, painting either a strip of state cells or a drawn
 * face with glyph and caption onto its parent's surface. The setters choose the picture and its
 * cell count, and in the blTwoPic layout these also fix the button's size. The mouse handlers keep
 * two flags in look_, held and mouseInside: Paint turns them into the pressed or hot look, and
 * Click uses mouseInside to accept or drop a click. The handlers draw nothing themselves but ask
 * for a repaint.
 */
#include "ui/buttons/DexButton.h"

#include <algorithm>

#include "controls/dex/DexPicture.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "graphics/device/DibDeviceDrawing.h"
#include "platform/text/Text.h"

namespace {

// How strongly a disabled button's picture shows.
constexpr int kDisabledPercent = 40;

void ShadePixel(HDC dc, int x, int y, int delta) {
  SetPixel(dc, x, y, ChangeColorLight(GetPixel(dc, x, y), delta));
}

// The octagon's pixels darkened at the top-left and lightened at the
// bottom-right, so that the parent shows through shaded.
void ShadeOctagon(HDC dc, const RECT& rect) {
  // Right and bottom are exclusive. For a 64 by 25 button the left edge runs from y = 2 to 22, the
  // top from x = 2 to 61, and the far edges lie at x = 63 and y = 24, with one pixel cutting each
  // corner. No pixel is visited twice, which matters because a second visit would shade the
  // already shaded colour again.
  const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  for (LONG y = t + 2; y <= b - 3; ++y) ShadePixel(dc, l, y, -5);
  ShadePixel(dc, l + 1, t + 1, -5);
  for (LONG x = l + 2; x <= r - 3; ++x) ShadePixel(dc, x, t, -5);
  ShadePixel(dc, r - 2, t + 1, 15);
  for (LONG y = t + 2; y <= b - 3; ++y) ShadePixel(dc, r - 1, y, 15);
  ShadePixel(dc, r - 2, b - 2, 15);
  for (LONG x = l + 2; x <= r - 3; ++x) ShadePixel(dc, x, b - 1, 15);
  ShadePixel(dc, l + 1, b - 2, 15);
}

}  // namespace

TDexButton::TDexButton(TComponent* owner) : TButtonLookHolder(owner), glyph_(new TDEXBitmap) {
  SetBounds(Left(), Top(), 64, 25);
  // Glyph() hands out the bitmap itself, so a caller may change it without going through SetGlyph;
  // this handler repaints the button in that case too.
  glyph_->OnChange = [this](TPersistent*) { Invalidate(); };
}

TDexButton::~TDexButton() = default;

void TDexButton::SetCaptionW(const std::u16string& caption) { Change(captionW_, caption); }

// Outside blTwoPic the cell count falls back to 1, so a glyph with several cells needs SetNumGlyph
// after this call. In blTwoPic a count of 1 becomes 2, while a larger one, say 4, is kept. An
// image that is set and not empty still takes precedence over the new glyph.
void TDexButton::SetGlyph(const TDEXBitmap* glyph) {
  glyph_->Assign(glyph);
  if (look_.layout != blTwoPic) {
    SetNumGlyph(1);
  } else {
    SetNumGlyph(look_.numGlyph == 1 ? 2 : look_.numGlyph);
  }
  Invalidate();
}

void TDexButton::SetImage(TDEXImage* image) {
  image_ = image;
  glyph_->Clear();
  if (image == nullptr) return Invalidate();
  // Asks the image to report its destruction, which lets Notification drop the pointer.
  image->FreeNotification(this);
  const TDEXBitmap& picture = *image->DEXBitmap();
  if (look_.layout == blTwoPic && !picture.IsEmpty())
    SetBounds(Left(), Top(), picture.GetWidth() / 2, picture.GetHeight());
  // Sizes the button again by the image's own count: a blTwoPic strip 40 wide with 4 cells first
  // gives a width of 20 above, then 10 here.
  SetNumGlyph(image->Count());
  Invalidate();
}

void TDexButton::SetNumGlyph(int numGlyph) {
  // The count divides picture widths throughout, so it must not fall below 1.
  look_.numGlyph = std::max(1, numGlyph);
  FitToPicture();
  Invalidate();
}

void TDexButton::FitToPicture() {
  const TDEXBitmap* picture = Picture();
  if (look_.layout == blTwoPic && picture != nullptr)
    SetBounds(Left(), Top(), picture->GetWidth() / look_.numGlyph, picture->GetHeight());
}

void TDexButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl256::Notification(component, operation);
  // The image is not owned and may be destroyed first; without this, Picture would read a dangling
  // pointer.
  if (operation == opRemove && component == image_) image_ = nullptr;
}

// An image whose bitmap is empty counts as absent, and the glyph is used instead. Null means that
// there is nothing to draw.
const TDEXBitmap* TDexButton::Picture() const {
  if (image_ != nullptr && !image_->DEXBitmap()->IsEmpty()) return image_->DEXBitmap();
  return glyph_->IsEmpty() ? nullptr : glyph_.get();
}

bool TDexButton::HitTest(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  const TDEXBitmap* picture = Picture();
  // The point lies within one cell's width, so the alpha is read from the first cell whichever
  // state is showing. Where that cell is transparent, the button takes neither hover nor press.
  // The other layouts accept the whole rectangle.
  return look_.layout != blTwoPic || picture == nullptr || picture->AlphaAt(x, y) != 0;
}

void TDexButton::SetMouseInside(bool inside) {
  // Moves within the button end here, so OnMouseOver is raised once per entry and not on every
  // move.
  if (look_.mouseInside == inside) return;
  look_.mouseInside = inside;
  // Capture keeps the moves coming after the pointer has left the bounds, which is how MouseMove
  // learns that it is outside.
  SetMouseCapture(inside || look_.held);
  Invalidate();
  if (inside && OnMouseOver) OnMouseOver(this);
}

void TDexButton::ForgetPointer() {
  look_.held = false;
  look_.mouseInside = false;
  SetMouseCapture(false);
}

void TDexButton::MouseMove(TShiftState shift, int x, int y) {
  // Without hot tracking, moves matter only during a press: dragging off clears mouseInside, and
  // Click then drops the click.
  if (look_.hotTrack || look_.held) SetMouseInside(HitTest(x, y));
  TGraphicControl256::MouseMove(shift, x, y);
}

void TDexButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A press on the picture is a press inside, though the pointer came to
  // rest there while another button stood in this place.
  if (HitTest(x, y)) {
    look_.held = true;
    // Set directly and not through SetMouseInside, so a press does not raise OnMouseOver.
    look_.mouseInside = true;
    SetMouseCapture(true);
    Invalidate();
  }
  TGraphicControl256::MouseDown(button, shift, x, y);
}

void TDexButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (look_.held) {
    look_.held = false;
    Invalidate();
  }
  TGraphicControl256::MouseUp(button, shift, x, y);
}

void TDexButton::Click() {
  // This also drops a call to Click made from code while the pointer is not inside.
  if (!look_.mouseInside) return;
  // The state flips before the inherited Click runs, so an OnClick handler already sees the new
  // value of downed.
  if (look_.style == bsUpDown) look_.downed = !look_.downed;
  look_.mouseInside = false;
  Invalidate();
  TGraphicControl256::Click();
}

void TDexButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Claims the erasing as done and skips the inherited handling, so what lies under the button
      // stays for the alpha pictures and ShadeOctagon to blend with.
      message.Result = 1;
      return;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    case CM_VISIBLECHANGED:
      // A hidden button lets go of the pointer: the next click belongs to
      // what shows under it.
      if (message.WParam == 0) ForgetPointer();
      break;
    default:
      break;
  }
  TGraphicControl256::Dispatch(message);
}

// As the tests show for a four-cell strip, the cells are normal, pressed, disabled and hot,
// numbered 0 to 3; with two cells the hot one is cell 1.
int TDexButton::StateCell(bool pressed) const { return ButtonStateCell(look_, pressed, Enabled()); }

void TDexButton::DrawFace(HDC dc, bool pressed) {
  const RECT client{0, 0, Width(), Height()};
  if (look_.useOldStyle) return DrawOldButtonFace(dc, client, pressed, look_, FaceColorsOf(*this));
  if (!look_.flat) ShadeOctagon(dc, client);
  DrawNewButtonFaceInside(dc, client, pressed, look_, FaceColorsOf(*this));
}

void TDexButton::DrawGlyph(const TDEXBitmap& picture, bool pressed) {
  const int w = picture.GetWidth() / look_.numGlyph;
  const int h = picture.GetHeight();
  const auto [x, y] = ButtonGlyphOrigin(look_, !captionW_.empty(), pressed, {Width(), Height()}, {w, h});
  TCanvas& canvas = *Canvas();
  if (look_.numGlyph > 1) {
    // Beside a caption only the first two cells serve: the second while pressed, otherwise the
    // first. The disabled look comes from blending and not from a cell of its own.
    const int source = pressed ? w : 0;
    if (Enabled()) {
      dibDrawPartAlpha(picture.Dib(), canvas.Handle(), x, y, source, 0, w, h);
    } else {
      dibDrawMergePartAlpha(picture.Dib(), canvas.Handle(), x, y, source, 0, w, h, kDisabledPercent);
    }
  } else if (Enabled()) {
    DrawDexBitmap(picture, canvas, x, y);
  } else {
    // An opaque channel of 200 over a background of 100 comes out near (200 * 40 + 100 * 60) / 100
    // = 140.
    DrawDexBitmapMerged(picture, canvas, x, y, kDisabledPercent);
  }
}

void TDexButton::DrawCaption(const TDEXBitmap* picture, bool downed, RECT& rect) {
  const SIZE cell =
      picture != nullptr ? SIZE{picture->GetWidth() / look_.numGlyph, picture->GetHeight()} : SIZE{0, 0};
  // Replaces whatever the caller put in rect; a picture's cell size is passed in so that the text
  // area can allow for it.
  rect = ButtonCaptionArea(look_, {Width(), Height()}, cell, picture != nullptr);
  const HDC dc = Canvas()->Handle();
  const UINT format = ButtonCaptionFormat(look_);
  DrawButtonCaption(dc, rect, downed, CaptionLookOf(*this, look_), [&](RECT& box) {
    DrawTextW(dc, captionW_.c_str(), int(captionW_.size()), &box, format);
  });
}

void TDexButton::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Font()->Assign(Font());
  // A held button counts as pressed even after the pointer has been dragged off it.
  const bool pressed = look_.held || (look_.style == bsUpDown && look_.downed);
  // The handler takes over the whole drawing, caption included. With ownerDraw set but no handler
  // assigned, the normal drawing goes on.
  if (look_.ownerDraw && OnDrawItem) return OnDrawItem(this, &canvas, pressed, look_.mouseInside);
  const TDEXBitmap* picture = Picture();
  const HDC dc = canvas.Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  if (picture != nullptr && look_.layout == blTwoPic) {
    const int w = picture->GetWidth() / look_.numGlyph;
    // The state's number times the cell width is the left edge in the strip: cell 2 of width 10
    // starts at x = 20.
    dibDrawPartAlpha(picture->Dib(), dc, 0, 0, StateCell(pressed) * w, 0, w, picture->GetHeight());
  } else if (picture != nullptr) {
    DrawFace(dc, pressed || (look_.held && look_.mouseInside));
    DrawGlyph(*picture, pressed);
  } else {
    DrawFace(dc, pressed);
  }
  if (!captionW_.empty()) {
    RECT rect{2, 2, Width() - 2, Height() - 2};
    DrawCaption(picture, pressed, rect);
  }
}
