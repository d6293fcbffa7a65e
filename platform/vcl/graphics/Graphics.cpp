/*
 * Turns TColor values into GDI colours and keeps pens, brushes and fonts as plain property values,
 * with a GDI object built from them on demand. A setter that really changes a value drops the
 * cached handle and raises OnChange, and the next Handle() builds a new object. The pen's mode and
 * the font's colour are no part of the GDI object, so their setters keep the handle and only
 * notify. Assign copies between objects of one class and notifies at most once.
 */
#include "platform/vcl/graphics/Graphics.h"

#include <cstdlib>

#include "platform/text/Text.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/painting/SystemMetrics.h"

namespace {

constexpr const char* kDefaultFontName = "MS Sans Serif";
constexpr int kDefaultFontPoints = 8;

// a x b / c rounded half away from zero, as the platform's MulDiv.
int ScaleRounded(int a, int b, int c) {
  if (c == 0) return -1;
  long long product = (long long)a * b;
  long long quotient = product / c;
  // The remainder has the product's sign, so magnitudes are compared and the quotient moves away
  // from zero: 8 x 96 / 72 is 10 remainder 48, and 2 x 48 >= 72 makes it 11.
  long long remainder = product % c;
  if (2 * std::llabs(remainder) >= std::llabs((long long)c)) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  return int(quotient);
}

template <class Handle>
void Release(Handle& handle) {
  if (handle != 0) DeleteObject(handle);
  handle = 0;
}

// Records in changed whether the value differed, so that an Assign of equal values neither drops
// the handle nor notifies.
template <class T>
void Store(T& field, T value, bool& changed) {
  if (field == value) return;
  field = value;
  changed = true;
}

}  // namespace

COLORREF ColorToRGB(TColor color) {
  // System colours have the top bit set and so are negative; clBtnFace, 0xFF00000F, gives index
  // 15.
  if (color < 0) return GetSysColor(int(std::uint32_t(color) & 0xFF));
  return COLORREF(color);
}

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

int PenModeRop2(TPenMode mode) {
  // Indexed by TPenMode, so the order must follow the enum: pmCopy is 4 and finds R2_COPYPEN.
  static const int rop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                             R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                             R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                             R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  return rop2[mode];
}

TPen::~TPen() { Release(handle_); }

void TPen::Change() {
  Release(handle_);
  Changed();
}

void TPen::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Change();
}

void TPen::SetWidth(int width) {
  if (width < 0 || width_ == width) return;
  width_ = width;
  Change();
}

void TPen::SetStyle(TPenStyle style) {
  if (style_ == style) return;
  style_ = style;
  Change();
}

void TPen::SetMode(TPenMode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  Changed();
}

HPEN TPen::Handle() {
  if (handle_ == 0) {
    LOGPEN pen;
    // TPenStyle runs in the order of PS_SOLID to PS_INSIDEFRAME, so a cast is enough; reordering
    // the enum would break it.
    pen.lopnStyle = UINT(style_);
    pen.lopnWidth.x = width_;
    pen.lopnColor = ColorToRGB(color_);
    handle_ = CreatePenIndirect(&pen);
  }
  return handle_;
}

void TPen::Assign(const TPersistent* source) {
  auto pen = dynamic_cast<const TPen*>(source);
  if (pen == nullptr) return TGraphicsObject::Assign(source);
  bool changed = false;
  Store(color_, pen->color_, changed);
  Store(width_, pen->width_, changed);
  Store(style_, pen->style_, changed);
  Store(mode_, pen->mode_, changed);
  if (changed) Change();
}

TBrush::~TBrush() { Release(handle_); }

void TBrush::Change() {
  Release(handle_);
  Changed();
}

void TBrush::SetColor(TColor color) {
  // A clear brush goes on even when the colour is the same, because setting a colour must turn it
  // solid.
  if (color_ == color && style_ != bsClear) return;
  color_ = color;
  if (style_ == bsClear) style_ = bsSolid;
  Change();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style_ == style) return;
  style_ = style;
  Change();
}

HBRUSH TBrush::Handle() {
  if (handle_ == 0) {
    LOGBRUSH brush;
    brush.lbColor = ColorToRGB(color_);
    if (style_ == bsSolid) {
      brush.lbStyle = BS_SOLID;
    } else if (style_ == bsClear) {
      brush.lbStyle = BS_HOLLOW;
    } else {
      brush.lbStyle = BS_HATCHED;
      // Hatch codes count from bsHorizontal: bsCross (6) gives 4, which is HS_CROSS.
      brush.lbHatch = ULONG_PTR(style_ - bsHorizontal);
    }
    handle_ = CreateBrushIndirect(&brush);
  }
  return handle_;
}

void TBrush::Assign(const TPersistent* source) {
  auto brush = dynamic_cast<const TBrush*>(source);
  if (brush == nullptr) return TGraphicsObject::Assign(source);
  bool changed = false;
  Store(color_, brush->color_, changed);
  Store(style_, brush->style_, changed);
  if (changed) Change();
}

int ScreenPixelsPerInch() {
  // Measured once, on the first call; 96 is used when no device context can be made.
  static const int pixelsPerInch = [] {
    HDC dc = CreateCompatibleDC(0);
    int value = dc != 0 ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc != 0) DeleteDC(dc);
    return value;
  }();
  return pixelsPerInch;
}

TFont::TFont() : name_(kDefaultFontName), charset_(DEFAULT_CHARSET), pixelsPerInch_(ScreenPixelsPerInch()) {
  // Negative, so that it means character height: 8 points at 96 pixels per inch give -11.
  height_ = -ScaleRounded(kDefaultFontPoints, pixelsPerInch_, 72);
}

TFont::~TFont() { Release(handle_); }

void TFont::Change() {
  Release(handle_);
  Changed();
}

void TFont::SetName(const std::string& name) {
  if (name.empty() || name_ == name) return;
  name_ = name;
  Change();
}

int TFont::Size() const { return -ScaleRounded(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int size) { SetHeight(-ScaleRounded(size, pixelsPerInch_, 72)); }

void TFont::SetHeight(int height) {
  if (height_ == height) return;
  height_ = height;
  Change();
}

void TFont::SetStyle(TFontStyles style) {
  if (style_ == style) return;
  style_ = style;
  Change();
}

void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset_ == charset) return;
  charset_ = charset;
  Change();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch_ == pitch) return;
  pitch_ = pitch;
  Change();
}

HFONT TFont::Handle() {
  if (handle_ == 0) {
    LOGFONTW font;
    font.lfHeight = height_;
    font.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style_.Contains(fsItalic);
    font.lfUnderline = style_.Contains(fsUnderline);
    font.lfStrikeOut = style_.Contains(fsStrikeOut);
    font.lfCharSet = charset_;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily =
        pitch_ == fpVariable ? VARIABLE_PITCH : (pitch_ == fpFixed ? FIXED_PITCH : DEFAULT_PITCH);
    std::string face = SameText(name_, "Default") ? std::string(kDefaultFontName) : name_;
    // Stops after LF_FACESIZE - 1 characters. The unsigned cast prevents sign extension: byte 0xE9
    // becomes 0x00E9, not 0xFFE9.
    for (std::size_t i = 0; i < face.size() && i + 1 < std::size_t(LF_FACESIZE); ++i)
      font.lfFaceName[i] = WCHAR(static_cast<unsigned char>(face[i]));
    handle_ = CreateFontIndirectW(&font);
  }
  return handle_;
}

void TFont::Assign(const TPersistent* source) {
  auto font = dynamic_cast<const TFont*>(source);
  if (font == nullptr) return TGraphicsObject::Assign(source);
  bool changed = false;
  Store(name_, font->name_, changed);
  Store(height_, font->height_, changed);
  Store(style_, font->style_, changed);
  Store(charset_, font->charset_, changed);
  Store(pitch_, font->pitch_, changed);
  Store(color_, font->color_, changed);
  // Points are kept instead of pixels: height -11 at 96 per inch is size 8, which becomes -13 at
  // 120 per inch. PixelsPerInch itself is not copied.
  if (pixelsPerInch_ != font->pixelsPerInch_)
    Store(height_, -ScaleRounded(font->Size(), pixelsPerInch_, 72), changed);
  if (changed) Change();
}
