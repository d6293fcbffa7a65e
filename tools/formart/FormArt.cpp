#include "FormArt.h"

#include <functional>
#include <sstream>

#include "ColorGradients.h"
#include "DeviceBitmaps.h"
#include "DexImage.h"
#include "Gdi.h"
#include "GlobalMemory.h"
#include "Streams.h"
#include "Text.h"

namespace formart {

namespace {

// A 24-bit drawing surface on a memory DC.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(0)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH black = CreateSolidBrush(0);
    FillRect(dc_, &all, black);
    DeleteObject(black);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  // A packed 24-bit DIB of the surface; the caller frees it.
  HGLOBAL ColorBlock() const { return BitmapToDIB(dc_, bitmap_, 0); }
  // An 8-bit grey packed DIB holding the surface's blue channel.
  HGLOBAL AlphaBlock() const {
    const LONG rowBytes = (width_ + 3) / 4 * 4;
    const SIZE_T size = 40 + 1024 + SIZE_T(rowBytes) * SIZE_T(height_);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    const auto put32 = [bytes](int at, DWORD value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, DWORD(width_));
    put32(8, DWORD(height_));
    bytes[12] = 1;
    bytes[14] = 8;
    put32(32, 256);
    for (int i = 0; i < 256; ++i) bytes[40 + i * 4] = bytes[41 + i * 4] = bytes[42 + i * 4] = BYTE(i);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        bytes[40 + 1024 + (height_ - 1 - y) * rowBytes + x] = BYTE(GetPixel(dc_, x, y) >> 16);
    GlobalUnlock(block);
    return block;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

std::vector<BYTE> DexOf(HGLOBAL color, HGLOBAL alpha) {
  TMemoryStream stream;
  SaveDibExToStream(&stream, color, alpha);
  GlobalFree(color);
  if (alpha != 0) GlobalFree(alpha);
  const BYTE* bytes = stream.Memory();
  return std::vector<BYTE>(bytes, bytes + stream.Size());
}

void RoundShape(HDC dc, const RECT& rect, COLORREF fill, COLORREF edge) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, edge);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 7, 7);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawLabel(HDC dc, const RECT& rect, const std::u16string& text, int height, COLORREF color, bool bold) {
  HFONT font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                           ANTIALIASED_QUALITY, 0, u"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  RECT box = rect;
  DrawTextW(dc, text.c_str(), int(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int width) {
  HPEN pen = CreatePen(PS_SOLID, width, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// What a button shows on its face, drawn in colour into the cell rectangle.
using GlyphPainter = std::function<void(HDC dc, const RECT& cell, COLORREF color)>;

// The four state cells of a picture button: normal, pressed, disabled, hot.
std::vector<BYTE> ButtonStrip(int width, int height, COLORREF base, const GlyphPainter& glyph) {
  Surface color(width * 4, height), alpha(width * 4, height);
  const COLORREF faces[] = {base, ChangeColorLight(base, -40), RGB(170, 170, 170), ChangeColorLight(base, 35)};
  for (int cell = 0; cell < 4; ++cell) {
    const RECT rect{cell * width, 0, cell * width + width, height};
    RoundShape(color.Dc(), rect, faces[cell], ChangeColorLight(faces[cell], -60));
    RoundShape(alpha.Dc(), rect, RGB(255, 255, 255), RGB(255, 255, 255));
    RECT inner = rect;
    if (cell == 1) OffsetRect(&inner, 1, 1);
    glyph(color.Dc(), inner, cell == 2 ? RGB(225, 225, 225) : RGB(255, 255, 255));
  }
  return DexOf(color.ColorBlock(), alpha.AlphaBlock());
}

GlyphPainter TextGlyph(const std::u16string& text, int height) {
  return [text, height](HDC dc, const RECT& cell, COLORREF color) { DrawLabel(dc, cell, text, height, color, true); };
}

void CloseGlyph(HDC dc, const RECT& r, COLORREF color) {
  Line(dc, r.left + 6, r.top + 6, r.right - 6, r.bottom - 6, color, 2);
  Line(dc, r.left + 6, r.bottom - 7, r.right - 6, r.top + 5, color, 2);
}

void MinimiseGlyph(HDC dc, const RECT& r, COLORREF color) {
  Line(dc, r.left + 6, r.bottom - 7, r.right - 6, r.bottom - 7, color, 2);
}

void Square(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  Line(dc, left, top, right, top, color, 2);
  Line(dc, right, top, right, bottom, color, 1);
  Line(dc, right, bottom, left, bottom, color, 1);
  Line(dc, left, bottom, left, top, color, 1);
}

void MaximiseGlyph(HDC dc, const RECT& r, COLORREF color) { Square(dc, r.left + 6, r.top + 6, r.right - 7, r.bottom - 7, color); }

void RestoreGlyph(HDC dc, const RECT& r, COLORREF color) {
  Square(dc, r.left + 8, r.top + 5, r.right - 6, r.bottom - 9, color);
  Square(dc, r.left + 5, r.top + 9, r.right - 9, r.bottom - 6, color);
}

void Speaker(HDC dc, const RECT& r, COLORREF color) {
  const int cx = (r.left + r.right) / 2 - 5, cy = (r.top + r.bottom) / 2;
  const POINT cone[] = {{cx - 5, cy - 3}, {cx - 1, cy - 3}, {cx + 4, cy - 8}, {cx + 4, cy + 8}, {cx - 1, cy + 3}, {cx - 5, cy + 3}};
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Polygon(dc, cone, 6);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void PlaySoundGlyph(HDC dc, const RECT& r, COLORREF color) {
  Speaker(dc, r, color);
  const int x = (r.left + r.right) / 2 + 2, cy = (r.top + r.bottom) / 2;
  Line(dc, x + 2, cy - 4, x + 2, cy + 5, color, 1);
  Line(dc, x + 5, cy - 7, x + 5, cy + 8, color, 1);
}

void StopSoundGlyph(HDC dc, const RECT& r, COLORREF color) {
  Speaker(dc, r, color);
  const int x = (r.left + r.right) / 2 + 2, cy = (r.top + r.bottom) / 2;
  Line(dc, x + 1, cy - 4, x + 8, cy + 4, color, 2);
  Line(dc, x + 1, cy + 4, x + 8, cy - 4, color, 2);
}

std::vector<BYTE> Band(int width, int height, COLORREF top, COLORREF bottom, const std::u16string& title) {
  Surface color(width, height);
  VColorGradient(color.Dc(), top, bottom, 0, 0, width, height);
  Line(color.Dc(), 0, height - 1, width, height - 1, ChangeColorLight(bottom, -50), 1);
  if (!title.empty()) DrawLabel(color.Dc(), {12, 0, 260, height}, title, 24, RGB(255, 255, 255), true);
  return DexOf(color.ColorBlock(), 0);
}

// Cells: up arrow, down arrow (pressed), up arrow, down arrow, thumb grip.
std::vector<BYTE> ArrowStrip() {
  constexpr int kCell = 14;
  Surface color(kCell * 5, kCell), alpha(kCell * 5, kCell);
  for (int cell = 0; cell < 5; ++cell) {
    const RECT rect{cell * kCell, 0, cell * kCell + kCell, kCell};
    const int cx = rect.left + kCell / 2;
    if (cell == 4) {
      for (int y : {4, 7, 10}) {
        Line(color.Dc(), rect.left + 3, y, rect.right - 3, y, RGB(90, 120, 170), 1);
        Line(alpha.Dc(), rect.left + 3, y, rect.right - 3, y, RGB(255, 255, 255), 1);
      }
      continue;
    }
    const bool up = cell % 2 == 0;
    const POINT shape[] = {{cx, up ? 3 : 11}, {cx + 5, up ? 9 : 5}, {cx - 5, up ? 9 : 5}};
    for (const Surface* target : {&color, &alpha}) {
      const COLORREF fill = target == &alpha ? RGB(255, 255, 255) : RGB(70, 100, 160);
      HBRUSH brush = CreateSolidBrush(fill);
      HPEN pen = CreatePen(PS_SOLID, 1, fill);
      HGDIOBJ oldBrush = SelectObject(target->Dc(), brush);
      HGDIOBJ oldPen = SelectObject(target->Dc(), pen);
      Polygon(target->Dc(), shape, 3);
      SelectObject(target->Dc(), oldBrush);
      SelectObject(target->Dc(), oldPen);
      DeleteObject(brush);
      DeleteObject(pen);
    }
  }
  return DexOf(color.ColorBlock(), alpha.AlphaBlock());
}

std::vector<BYTE> ScreenBackground() {
  Surface color(800, 520);
  VColorGradient(color.Dc(), RGB(236, 244, 252), RGB(200, 220, 242), 0, 0, 800, 520);
  return DexOf(color.ColorBlock(), 0);
}

constexpr COLORREF kCaptionButton = RGB(60, 110, 190);
constexpr COLORREF kBarButton = RGB(40, 120, 170);

}  // namespace

std::vector<TFormPicture> DrawFormPictures() {
  return {
      {"IMGTOP", Band(785, 48, RGB(120, 170, 235), RGB(40, 90, 170), u"Velmorax 9")},
      {"IMGBOTTOM", Band(785, 32, RGB(90, 150, 210), RGB(30, 80, 150), u"")},
      {"BTNCLOSE", ButtonStrip(22, 22, RGB(200, 70, 60), CloseGlyph)},
      {"BTNMIN", ButtonStrip(22, 22, kCaptionButton, MinimiseGlyph)},
      {"BTNMAX", ButtonStrip(22, 22, kCaptionButton, MaximiseGlyph)},
      {"BTNRESIZE", ButtonStrip(22, 22, kCaptionButton, RestoreGlyph)},
      {"BTNSTOPSOUND", ButtonStrip(36, 32, kBarButton, StopSoundGlyph)},
      {"BTNPLAYSOUND", ButtonStrip(36, 32, kBarButton, PlaySoundGlyph)},
      {"BTNBACK", ButtonStrip(73, 30, kBarButton, TextGlyph(u"Trở về", 13))},
      {"BTNWORDFAMILY", ButtonStrip(36, 30, kBarButton, TextGlyph(u"WF", 13))},
      {"BTNIRREGLAR", ButtonStrip(36, 30, kBarButton, TextGlyph(u"IV", 13))},
      {"BTNABOUT", ButtonStrip(57, 30, kBarButton, TextGlyph(u"?", 16))},
      {"DEXARROW", ArrowStrip()},
      {"DEXIMAGEBKG", ScreenBackground()},
  };
}

std::string ResourceSource(const std::vector<TFormPicture>& Pictures) {
  std::ostringstream out;
  out << "// Made by formart at build time: the program's form pictures.\n"
         "#include \"Resources.h\"\n\nnamespace {\n\n";
  for (const TFormPicture& picture : Pictures) {
    out << "const unsigned char k" << picture.Name << "[] = {";
    for (std::size_t i = 0; i < picture.Dex.size(); ++i) out << (i % 24 == 0 ? "\n  " : "") << int(picture.Dex[i]) << ",";
    out << "\n};\nMODULE_RESOURCE(k" << picture.Name << "Resource, u\"DEXBITMAP\", u\"" << picture.Name << "\", k"
        << picture.Name << ", sizeof k" << picture.Name << ");\n\n";
  }
  out << "}  // namespace\n\nint FormPictureCount() { return " << Pictures.size() << "; }\n";
  return out.str();
}

}  // namespace formart
