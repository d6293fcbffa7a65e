// Building a bitmap font from an installed font: the glyphs are drawn white
// on black into a 24-bit bitmap, whose red channel becomes the coverage of
// the grey atlas.
#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/GdiHelpers.h"
#include "graphics/fonts/DibFont.h"
#include "platform/windows/painting/Painting.h"

namespace {

constexpr int kLastCode = 255;
// A built atlas stays far below this.
constexpr std::int64_t kLargestImage = std::int64_t(1) << 28;

enum class TLayer { kMain, kOutline };

using TWidths = std::array<LONG, kLastCode + 1>;

// A 24-bit top-down section; its rows in bits.
HBITMAP GlyphSection(HDC dc, LONG width, LONG height, BYTE*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = kBitmapInfoHeaderSize;
  info.bmiHeader.biWidth = width;
  // The negative height puts row 0 at the top, so section rows and atlas rows can be copied with
  // the same index.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), 0, 0);
}

// The 24-bit drawing surface of one layer.
class TGlyphCanvas final {
 public:
  TGlyphCanvas(LONG width, LONG height, HFONT font)
      : width_(width),
        height_(height),
        bitmap_(GlyphSection(dc_.get(), width, height, bits_)),
        bitmapSelected_(dc_.get(), bitmap_.get()),
        fontSelected_(dc_.get(), font) {
    // Black stands for coverage 0, and white text makes each channel the coverage itself. The
    // transparent mode matters for the ring, where an opaque text background would wipe out parts
    // of copies drawn before.
    const RECT all{0, 0, width, height};
    FillRect(dc_.get(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc_.get(), RGB(255, 255, 255));
    SetBkMode(dc_.get(), TRANSPARENT);
  }
  TGlyphCanvas(const TGlyphCanvas&) = delete;
  TGlyphCanvas& operator=(const TGlyphCanvas&) = delete;

  // Has to be checked before GreyAtlas, which reads the rows through bits_; the pointer is null
  // when the section could not be created.
  bool Ready() const { return bits_ != nullptr; }
  void Draw(LONG x, LONG y, char code) { TextOutA(dc_.get(), x, y, &code, 1); }
  // The red channel as an 8-bit picture with a grey palette.
  std::unique_ptr<TDib8Bits> GreyAtlas() const {
    auto atlas = std::make_unique<TDib8Bits>();
    atlas->SetSize(width_, height_);
    if (!atlas->HasImage()) return nullptr;
    for (int i = 0; i < 256; ++i) atlas->DibPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    // Section rows are padded to four bytes: a width of 5 takes 15 bytes of pixels and a stride of
    // 16.
    const std::size_t stride = (std::size_t(width_) * 3 + 3) / 4 * 4;
    for (LONG y = 0; y < height_; ++y) {
      const BYTE* source = bits_ + stride * std::size_t(y);
      BYTE* target = atlas->RowAddress(y);
      // Pixels are stored blue, green, red, so offset 2 is the red byte.
      for (LONG x = 0; x < width_; ++x) target[x] = source[3 * x + 2];
    }
    return atlas;
  }

 private:
  LONG width_, height_;
  // The order of these members matters. bits_ must be initialised before bitmap_, whose creation
  // fills it, and dc_ before everything that uses it. Destruction runs backwards, so both
  // selections go before the bitmap and the DC.
  BYTE* bits_ = nullptr;
  TMemoryDC dc_;
  TOwnedBitmap bitmap_;
  TSelection bitmapSelected_;
  TSelection fontSelected_;
};

// Draws every glyph of one layer and fills the glyph table.
std::unique_ptr<TDib8Bits> RenderGlyphs(TDibFontHeader& header, HFONT font, const TWidths& widths,
                                        int lastCode, LONG outline, TLayer layer) {
  // AtlasWidth and TextHeight must already be set in the header, as they size the canvas.
  TGlyphCanvas canvas(header.AtlasWidth, header.TextHeight, font);
  if (!canvas.Ready()) return nullptr;
  LONG x = 0;
  for (int c = kFirstGlyphCode; c <= lastCode; ++c) {
    TDibFontGlyph& glyph = header.Glyphs[std::size_t(c - kFirstGlyphCode)];
    glyph.X = x;
    const char code = char(c);
    if (layer == TLayer::kMain) {
      // The shift by outline leaves room for the ring on every side and keeps letter and ring
      // aligned between the two images.
      canvas.Draw(outline + x, outline, code);
    } else {
      // The ring: the eight neighbours at every distance up to the outline.
      for (LONG d = 1; d <= outline; ++d) {
        // Stepping by d visits only -d, 0 and d, which makes nine positions; the centre is left
        // out because the letter itself belongs to the main layer.
        for (LONG dy = -d; dy <= d; dy += d) {
          for (LONG dx = -d; dx <= d; dx += d) {
            if (dx != 0 || dy != 0) canvas.Draw(outline + x + dx, outline + dy, code);
          }
        }
      }
    }
    // A character 7 wide with an outline of 1 gets a cell of 9, and the next cell starts 9 further
    // on. Both layers compute the same table, so one header serves both images.
    glyph.Width = WORD(widths[std::size_t(c)] + 2 * outline);
    x += glyph.Width;
  }
  return canvas.GreyAtlas();
}

}  // namespace

TDib8Bits* TDibFont::CreateFontExFrom(const char* Face, LONG Size, LONG Bold, LONG Italic, LONG Outline,
                                      LONG /*FirstCode*/, LONG LastCode) {
  // Any non-zero Outline gives a ring one pixel wide; the value is not a thickness.
  const LONG outline = Outline != 0 ? 1 : 0;
  const int lastCode = int(std::min<LONG>(LastCode, kLastCode));
  const HDC screen = GetDC(0);
  const HFONT font = CreatePhysFont(screen, Face, Size, Bold != 0, Italic != 0, 0);
  TWidths widths{};
  std::int64_t atlasWidth = 0;
  TEXTMETRICA metrics;
  {
    const TSelection selected(screen, font);
    for (int c = kFirstGlyphCode; c <= lastCode; ++c) {
      const char code = char(c);
      SIZE extent{};
      GetTextExtentPoint32A(screen, &code, 1, &extent);
      widths[std::size_t(c)] = extent.cx;
      // Adds up exactly the cell widths RenderGlyphs assigns later, so the last cell ends at the
      // atlas edge.
      atlasWidth += extent.cx + 2 * outline;
    }
    GetTextMetricsA(screen, &metrics);
  }
  ReleaseDC(0, screen);

  const std::int64_t textHeight = std::int64_t(metrics.tmHeight) + 2 * outline;
  // The height has to fit the SHORT in the header, and the size is counted with padded rows: a
  // width of 1793 counts as 1796, which at height 20 makes 35920 bytes.
  const bool fits =
      textHeight > 0 && textHeight <= INT16_MAX && (atlasWidth + 3) / 4 * 4 * textHeight <= kLargestImage;
  TDibFontHeader header;
  std::strcpy(header.Signature, "DFONTEX");
  header.Version = Header.Version;
  if (Face != nullptr) std::strncpy(header.FaceName, Face, kDibFontFaceSize - 1);
  header.TextHeight = SHORT(fits ? textHeight : 0);
  header.Baseline = SHORT(metrics.tmAscent);
  header.ExternalLeading = SHORT(metrics.tmExternalLeading);
  header.AtlasWidth = LONG(fits ? atlasWidth : 0);
  // These flags describe the font in memory; WriteFile derives them again from the images it
  // writes.
  header.Flags = outline != 0 ? 0 : kDibFontGreyFlag;
  // The old images go before the new ones exist, so unlike a failed load, a failed build leaves
  // the font without an atlas.
  Atlas.reset();
  Image2.reset();
  Image3.reset();
  if (fits) {
    Atlas = RenderGlyphs(header, font, widths, lastCode, outline, TLayer::kMain);
    // The ring is only stored here. It is drawn once the caller sets UseImage2, which this method
    // does not touch.
    if (outline != 0) Image2 = RenderGlyphs(header, font, widths, lastCode, outline, TLayer::kOutline);
  }
  // The canvases are local to RenderGlyphs and already destroyed, so the font is deleted after its
  // last use.
  DeleteObject(font);
  header.ImageSize = Atlas ? DWORD(Atlas->DibSize) : 0;
  Header = header;
  // The font keeps ownership; the pointer is valid until another build or load replaces the atlas.
  return Atlas.get();
}
