/*
 * Turns a standard push button into an owner-drawn picture button. Dispatch answers the draw and
 * measure messages and follows the mouse, keeping held, mouseInside and downed in look_. Paint
 * borrows the message's device context through canvas_, then copies a state cell or draws face,
 * glyph and caption in that order, and hands the context back as it came. The disabled glyph is
 * built afresh at each such paint by recolouring a copy through monochrome masks.
 */
#include "ui/buttons/PicButton.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "platform/stdctrls/buttons/ButtonClass.h"
#include "platform/stdctrls/common/OwnerDraw.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/window/WindowGeometry.h"

namespace {

// Brush where the monochrome source is set, destination elsewhere.
constexpr DWORD kMaskedBrush = 0x00E20746;
// The middle grey that, in a glyph's second cell, marks the pixels to be drawn in the shadow
// colour.
constexpr COLORREF kGray = 0x808080;

// Paints brush colour onto dest wherever mask holds 1.
void StampMask(HDC dest, int x, int y, int width, int height, HBITMAP mask, TColor color) {
  const TMemoryDC maskDc;
  const TSelection maskSelected(maskDc.get(), mask);
  const TOwnedBrush brush(CreateSolidBrush(ColorToRGB(color)));
  const TSelection brushSelected(dest, brush.get());
  // When a monochrome bitmap is copied to a colour context, 0 bits take the text colour and 1 bits
  // the background colour. Black and white therefore give the raster operation all-clear or
  // all-set source pixels; other colours would mix brush and destination.
  SetTextColor(dest, 0x000000);
  SetBkColor(dest, 0xFFFFFF);
  BitBlt(dest, x, y, width, height, maskDc.get(), 0, 0, kMaskedBrush);
}

}  // namespace

// With a single cell the look is an embossed outline made from the glyph's mask; with two or more,
// the second cell is taken as the disabled picture and recoloured. The result is null for an empty
// cell or when a mask cannot be made.
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap& glyph, int numGlyph, TColor back, TColor high,
                                             TColor shad) {
  const int w = glyph.Width() / std::max(1, numGlyph), h = glyph.Height();
  if (w <= 0 || h <= 0) return nullptr;
  auto result = std::make_unique<TBitmap>();
  result->SetSize(w, h);
  HDC dest = result->Canvas()->Handle();
  HDC source = glyph.Canvas()->Handle();
  if (numGlyph < 2) {
    HBITMAP mask = MaskOf(source, w, h, glyph.Monochrome() ? 0xFFFFFF : 0x000000);
    if (mask == 0) return nullptr;
    FillRectColor(dest, {0, 0, w, h}, back);
    // The highlight goes down first, one pixel right and below, and the shadow colour then covers
    // it where they overlap, leaving a light rim.
    StampMask(dest, 1, 1, w, h, mask, high);
    StampMask(dest, 0, 0, w, h, mask, shad);
    DeleteObject(mask);
  } else {
    BitBlt(dest, 0, 0, w, h, source, w, 0, SRCCOPY);
    // All three masks are taken before any stamping. Otherwise, if high were 0x808080, the white
    // pixels just recoloured would match the grey mask and turn into shad.
    const HBITMAP masks[] = {MaskOf(dest, w, h, 0xFFFFFF), MaskOf(dest, w, h, kGray),
                             MaskOf(dest, w, h, ColorToRGB(glyph.TransparentColor()))};
    const TColor colors[] = {high, shad, back};
    bool ok = true;
    // Goes on after a failed mask so that the remaining ones are still deleted; the half-coloured
    // result is then discarded.
    for (int i = 0; i < 3; ++i) {
      if (masks[i] == 0) {
        ok = false;
        continue;
      }
      StampMask(dest, 0, 0, w, h, masks[i], colors[i]);
      DeleteObject(masks[i]);
    }
    if (!ok) return nullptr;
  }
  return result;
}

TPicButton::TPicButton(TComponent* owner)
    : TButtonLookHolder(owner), canvas_(new TCanvas), glyph_(new TBitmap) {
  SetBounds(Left(), Top(), 64, 25);
  glyph_->OnChange = [this](TPersistent*) { Invalidate(); };
}

TPicButton::~TPicButton() = default;

void TPicButton::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  // BS_OWNERDRAW is 0x0B, so adding it to either push button type, 0 or 1, gives exactly that
  // value. Windows then asks for each drawing, which reaches Dispatch as CN_DRAWITEM.
  params.Style |= BS_OWNERDRAW;
}

void TPicButton::SetGlyph(const TBitmap* glyph) {
  glyph_->Assign(glyph);
  glyph_->SetTransparent(look_.layout != blTwoPic);
  // The count is reset whatever it was before, so a strip of four cells needs SetNumGlyph(4) after
  // the glyph is set.
  SetNumGlyph(look_.layout == blTwoPic ? 2 : 1);
  Invalidate();
}

// Drops the own glyph and, in blTwoPic, takes half the picture's width. The cell count is left as
// it stands, although Cell divides by it when painting.
void TPicButton::SetImage(TImage* image) {
  image_ = image;
  glyph_->Assign(nullptr);
  if (image != nullptr) {
    image->FreeNotification(this);
    const TBitmap* picture = image->Picture()->Bitmap();
    if (look_.layout == blTwoPic && !picture->Empty())
      SetBounds(Left(), Top(), picture->Width() / 2, picture->Height());
  }
  Invalidate();
}

void TPicButton::SetLayout(TPicButtonLayout layout) {
  glyph_->SetTransparent(layout != blTwoPic);
  Change(look_.layout, layout);
}

void TPicButton::SetNumGlyph(int numGlyph) {
  // Cell divides by this count, so it must be at least 1.
  look_.numGlyph = std::max(1, numGlyph);
  if (look_.layout == blTwoPic && !glyph_->Empty())
    SetBounds(Left(), Top(), glyph_->Width() / look_.numGlyph, glyph_->Height());
  Invalidate();
}

void TPicButton::Notification(TComponent* component, TOperation operation) {
  TPaletteAware<TButton>::Notification(component, operation);
  if (operation == opRemove && component == image_) image_ = nullptr;
}

// An image that is set hides the glyph even when it has no bitmap: the result is then null and a
// plain face is drawn.
TBitmap* TPicButton::Picture() const {
  if (image_ != nullptr) {
    TBitmap* bitmap = image_->Picture()->Bitmap();
    return bitmap->Handle() != 0 ? bitmap : nullptr;
  }
  return glyph_->Empty() ? nullptr : glyph_.get();
}

void TPicButton::SetMouseInside(bool inside) {
  if (look_.mouseInside == inside) return;
  look_.mouseInside = inside;
  if (inside || look_.held) {
    // While captured, the window also receives moves outside its bounds, so TrackMouse can notice
    // the pointer leaving.
    SetCapture(Handle());
  } else if (GetCapture() == Handle()) {
    ReleaseCapture();
  }
  Invalidate();
  if (inside && OnMouseOver) OnMouseOver(this);
}

void TPicButton::TrackMouse(const TMessage& message) {
  if (!look_.hotTrack) return;
  // Under capture the coordinates can be negative. The macros keep the sign: 0xFFFF is read as -1
  // and not as 65535, so the range test below rejects it.
  const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  // Another window may cover part of the button, and WindowFromPoint then names that one. During a
  // press this test is skipped and the client bounds alone decide.
  const bool overButton = look_.held || WindowFromPoint(ClientToScreen(point)) == Handle();
  SetMouseInside(overButton && point.x >= 0 && point.y >= 0 && point.x < ClientWidth() &&
                 point.y < ClientHeight());
}

void TPicButton::Click() {
  if (look_.style == bsUpDown) look_.downed = !look_.downed;
  // Clears the hot look before the handlers run; with hot tracking on, the next move over the
  // button sets it again and raises OnMouseOver once more.
  look_.mouseInside = false;
  Invalidate();
  TPaletteAware<TButton>::Click();
}

void TPicButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
      const bool selected = (item.itemState & ODS_SELECTED) != 0;
      Paint(item.hDC, selected || (look_.style == bsUpDown && look_.downed),
            (item.itemState & ODS_FOCUS) != 0);
      message.Result = 1;
      return;
    }
    case CN_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      item.itemWidth = UINT(Width());
      item.itemHeight = UINT(Height());
      message.Result = 1;
      return;
    }
    case WM_MOUSEMOVE:
      TPaletteAware<TButton>::Dispatch(message);
      return TrackMouse(message);
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button would report the second of two quick clicks as a double click.
      // Passed on as an ordinary press, it counts as another click.
      message.Msg = WM_LBUTTONDOWN;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      TPaletteAware<TButton>::Dispatch(message);
      look_.held = true;
      return;
    case WM_LBUTTONUP:
      // Cleared before the inherited handling, where the native button reports its click, so that
      // click handlers find the button released.
      look_.held = false;
      break;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    default:
      break;
  }
  TPaletteAware<TButton>::Dispatch(message);
}

void TPicButton::DrawFace(HDC dc, bool pressed) {
  const RECT client{0, 0, ClientWidth(), ClientHeight()};
  if (look_.useOldStyle) return DrawOldButtonFace(dc, client, pressed, look_, FaceColorsOf(*this));
  FillRectColor(dc, client, BackColor());
  RECT ring = client;
  // The octagon gets a copy of the rectangle, so the inside is still drawn from the full client
  // area.
  if (!look_.flat)
    DrawOctagon(dc, ring, ChangeColorLight(ColorToRGB(BackColor()), -10), ColorToRGB(HighColor()));
  DrawNewButtonFaceInside(dc, client, pressed, look_, FaceColorsOf(*this));
}

void TPicButton::DrawGlyph(TBitmap& picture, bool pressed) {
  const SIZE cell = Cell(picture);
  const auto [x, y] = ButtonGlyphOrigin(look_, HasCaption(), pressed, {ClientWidth(), ClientHeight()}, cell);
  TCanvas& canvas = *canvas_;
  if (!Enabled()) {
    // When no disabled picture can be made, the glyph is left out and the face stays bare.
    if (auto disabled = CreateDisabledGlyph(picture, look_.numGlyph, BackColor(), HighColor(), ShadColor()))
      canvas.Draw(x, y, disabled.get());
    return;
  }
  const HDC dc = canvas.Handle();
  const int saved = SaveDC(dc);
  // Draw puts down the whole strip, and the clip lets only the first cell through: a glyph 32 wide
  // with 2 cells, drawn at x = 10, shows columns 10 to 25. RestoreDC then lifts the clip, which
  // would otherwise cut off the caption.
  IntersectClipRect(dc, x, y, x + cell.cx, y + cell.cy);
  canvas.Draw(x, y, &picture);
  RestoreDC(dc, saved);
}

void TPicButton::DrawCaption(TBitmap* picture, bool downed, RECT& rect) {
  const std::string caption = Caption();
  DrawCaptionBy(picture, downed, rect, [&](HDC dc, RECT& box, UINT format) {
    DrawTextA(dc, caption.c_str(), int(caption.size()), &box, format);
  });
}

// Lets a derived class change only how the text is put out, while area, colours and passes stay
// common. drawText can run twice for one caption, as for a shadow and then the text, so it should
// do nothing but draw.
void TPicButton::DrawCaptionBy(TBitmap* picture, bool downed, RECT& rect, const TCaptionText& drawText) {
  const SIZE cell = picture != nullptr ? Cell(*picture) : SIZE{0, 0};
  rect = ButtonCaptionArea(look_, {ClientWidth(), ClientHeight()}, cell, picture != nullptr);
  const HDC dc = canvas_->Handle();
  const UINT format = ButtonCaptionFormat(look_);
  DrawButtonCaption(dc, rect, downed, CaptionLookOf(*this, look_),
                    [&](RECT& box) { drawText(dc, box, format); });
}

void TPicButton::Paint(HDC dc, bool pressed, bool focused) {
  // The context belongs to the sender of the draw message, so fonts, colours and clipping changed
  // here must be undone.
  const int saved = SaveDC(dc);
  canvas_->SetHandle(dc);
  canvas_->Font()->Assign(Font());
  if (look_.ownerDraw && OnDrawItem) {
    OnDrawItem(this, canvas_.get(), pressed, look_.mouseInside);
  } else {
    const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
    TBitmap* picture = Picture();
    if (picture != nullptr && look_.layout == blTwoPic) {
      const SIZE cell = Cell(*picture);
      const int index = ButtonStateCell(look_, pressed, Enabled());
      BitBlt(dc, 0, 0, cell.cx, cell.cy, picture->Canvas()->Handle(), index * cell.cx, 0, SRCCOPY);
    } else if (picture != nullptr) {
      // The face also looks pressed while the tracked pointer is held inside, even if the message
      // does not report the button as selected; the glyph follows the message alone.
      DrawFace(dc, pressed || (look_.held && look_.mouseInside));
      DrawGlyph(*picture, pressed);
    } else {
      DrawFace(dc, pressed);
    }
    RECT rect{2, 2, ClientWidth() - 2, ClientHeight() - 2};
    if (HasCaption()) DrawCaption(picture, pressed, rect);
    if (look_.drawFocus && (Default() || Focused()) && focused &&
        (picture == nullptr || look_.layout != blTwoPic)) {
      // Without a caption a 64 by 25 client area gives {4, 4, 60, 21}. With one, DrawCaption has
      // left its area grown by 2, so shrinking by 2 puts the focus frame right on that area.
      InflateRect(&rect, -2, -2);
      SetTextColor(dc, ColorToRGB(ShadColor()));
      SetBkColor(dc, ColorToRGB(BackColor()));
      canvas_->DrawFocusRect(rect);
    }
  }
  // The context is good only for this message, so the canvas lets go of it before it is restored
  // and returned.
  canvas_->SetHandle(0);
  RestoreDC(dc, saved);
}
