/*
 * Draws printed pages as vectors into a PDF through cairo. Open creates the document and a context
 * scaled to take device pixels of the printable area; StartPage opens a page, AddPage ends it, and
 * Close finishes the file and reports whether it was written. In between, the drawing methods go
 * through Begin, which saves the state and clips, and they restore the state before returning.
 * Font faces are cached for one document. A document that is not closed is abandoned and its file
 * removed.
 */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "platform/base/TextEncodings.h"
#include "platform/print/PrinterOutput.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// The slant of the text layer's own italics (about 12 degrees).
constexpr double kObliqueSlant = 0x0366A / 65536.0;

// The faces the PDF embeds are opened anew from their files: the text
// layer's own faces are sized for its rasteriser, and cairo sizes a face
// it draws with as it goes.
FT_Library PdfFontLibrary() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return library;
}

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Encodes a code point as UTF-16. U+1F600 less 0x10000 is 0xF600, whose upper ten bits give 0xD83D
// and lower ten 0xDE00.
std::u16string Utf16Of(char32_t c) {
  if (c < 0x10000) return std::u16string(1, char16_t(c));
  c -= 0x10000;
  return {char16_t(0xD800 + (c >> 10)), char16_t(0xDC00 + (c & 0x3FF))};
}

// One cairo face a file, face index and synthetic boldness; null when the
// file does not open.
class PdfFonts final {
 public:
  ~PdfFonts() { Clear(); }

  cairo_font_face_t* Face(const VectorFont& font) {
    const Key key{font.file, font.faceIndex, font.embolden};
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    cairo_font_face_t* face = Open(font);
    // A failure is stored as null too, so a file that does not open is not tried again until
    // Clear.
    faces_.emplace(key, face);
    return face;
  }

  void Clear() {
    for (auto& [key, face] : faces_)
      if (face != nullptr) cairo_font_face_destroy(face);
    faces_.clear();
  }

 private:
  using Key = std::tuple<std::string, int, bool>;

  static cairo_font_face_t* Open(const VectorFont& font) {
    FT_Face ft = nullptr;
    if (font.file.empty() || FT_New_Face(PdfFontLibrary(), font.file.c_str(), font.faceIndex, &ft) != 0)
      return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
    // Cairo does not own the FT_Face and may still use it after Clear drops this class's
    // reference. Attaching it with DoneFace frees it when cairo's last reference goes. If
    // attaching fails, DoneFace will not run, so both are released by hand, the cairo face first.
    if (cairo_font_face_set_user_data(face, &kFaceKey, ft, DoneFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      FT_Done_Face(ft);
      return nullptr;
    }
    // Each key has its own FT_Face, so the bold setting does not reach the regular face of the
    // same file.
    if (font.embolden) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    return face;
  }

  std::map<Key, cairo_font_face_t*> faces_;
};

class PdfOutput final : public PrinterOutput, public VectorTarget {
 public:
  ~PdfOutput() override { Abandon(); }

  bool Open(const std::string& file, const PrinterPaper& paper) override {
    Abandon();
    if (file.empty()) return false;
    paper_ = paper;
    file_ = file;
    // Cairo takes the page size in points: 4960 pixels at 600 dpi are 595.2.
    pdf_ = cairo_pdf_surface_create(file.c_str(), Points(paper.physical.cx, paper.dpiX),
                                    Points(paper.physical.cy, paper.dpiY));
    if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
      Abandon();
      return false;
    }
    cr_ = cairo_create(pdf_);
    // Device pixels of the printable area, as the printer DC draws them.
    cairo_scale(cr_, kPointsPerInch / paper.dpiX, kPointsPerInch / paper.dpiY);
    // Coming after the scale, the offset is in device pixels: at 600 dpi an offset of 150 puts
    // pixel 0 at 18 points from the paper's edge.
    cairo_translate(cr_, paper.offset.x, paper.offset.y);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    return true;
  }

  bool StartPage() override {
    pageOpen_ = cr_ != nullptr;
    return pageOpen_;
  }

  // The vectors are already on the page, so the page number and the bitmap are not used. Cairo
  // errors stick, so the status also covers the drawing calls made before.
  bool AddPage(int, const Surface&) override {
    if (!pageOpen_) return false;
    pageOpen_ = false;
    cairo_show_page(cr_);
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  }

  bool Close() override {
    if (pdf_ == nullptr) return false;
    // The context's status has to be read before it is destroyed; the surface's is read after
    // finishing, since that is when the rest of the file is written.
    const bool drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(pdf_);
    const bool written = drawn && cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    fonts_.Clear();
    return written;
  }

  // The surface writes what it has when it goes, so the file goes after it.
  void Abandon() override {
    // After Close pdf_ is null, so the destructor leaves the finished file alone.
    if (pdf_ == nullptr) return;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    pageOpen_ = false;
    fonts_.Clear();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

  VectorTarget* Vectors() override { return this; }
  bool WritesFile() const override { return true; }

  void Fill(const DcObject& dc, const VectorPath& path, std::uint32_t color, bool winding) override {
    if (!Begin(dc)) return;
    AddPath(path);
    SetColor(color);
    cairo_set_fill_rule(cr_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  void Stroke(const DcObject& dc, const VectorPath& path, std::uint32_t color, double width,
              const std::vector<int>& dashes) override {
    if (!Begin(dc)) return;
    AddPath(path);
    SetColor(color);
    // Widths and dashes are in device pixels: 5 at 600 dpi makes 0.6 points. An empty dash list
    // gives a solid line.
    cairo_set_line_width(cr_, width);
    const std::vector<double> lengths(dashes.begin(), dashes.end());
    cairo_set_dash(cr_, lengths.data(), int(lengths.size()), 0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }

  void FillTiled(const DcObject& dc, const VectorPath& path, const VectorPicture& tile,
                 bool winding) override {
    // Begin comes last because it saves the cairo state when it succeeds; an early return after
    // that would skip the matching restore.
    if (tile.width <= 0 || tile.height <= 0 || !Begin(dc)) return;
    AddPath(path);
    cairo_surface_t* image = ImageOf(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // The pattern is tied to the coordinates in force here, so tiles start from the printable
    // area's corner and adjoining fills line up.
    cairo_set_source(cr_, pattern);
    cairo_set_fill_rule(cr_, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(image);
    cairo_restore(cr_);
  }

  void Picture(const DcObject& dc, const VectorPicture& picture, const RECT& target) override {
    const int w = target.right - target.left;
    const int h = target.bottom - target.top;
    if (picture.width <= 0 || picture.height <= 0 || w <= 0 || h <= 0 || !Begin(dc)) return;
    // The PDF keeps the picture until the page ends: it gets a copy.
    cairo_surface_t* image = ImageOf(picture);
    cairo_rectangle(cr_, target.left, target.top, w, h);
    // Clips in target pixels, before the scale below changes the unit. The source is set after
    // that scale, so a picture 100 wide in a target 300 wide is drawn at 3 times its size.
    cairo_clip(cr_);
    cairo_translate(cr_, target.left, target.top);
    cairo_scale(cr_, double(w) / picture.width, double(h) / picture.height);
    cairo_set_source_surface(cr_, image, 0, 0);
    // As the screen shows a picture: each pixel a square.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_surface_destroy(image);
    cairo_restore(cr_);
  }

  void Glyphs(const DcObject& dc, const VectorGlyphRun& run) override {
    cairo_font_face_t* face = fonts_.Face(run.font);
    if (face == nullptr || run.glyphs.empty() || !Begin(dc)) return;
    if (run.clipped) {
      cairo_rectangle(cr_, run.clip.left, run.clip.top, run.clip.right - run.clip.left,
                      run.clip.bottom - run.clip.top);
      cairo_clip(cr_);
    }
    cairo_translate(cr_, run.x, run.y);
    // Cairo's angles turn clockwise with y pointing down, so the minus makes one quarter turn run
    // upwards.
    cairo_rotate(cr_, -run.quarterTurns * std::numbers::pi / 2);
    cairo_set_font_face(cr_, face);
    cairo_matrix_t size;
    // The slant term is negative because y points down: with emY 100, a point one em above the
    // baseline moves about 21 to the right.
    cairo_matrix_init(&size, run.font.emX, 0, run.font.oblique ? -kObliqueSlant * run.font.emY : 0,
                      run.font.emY, 0, 0);
    cairo_set_font_matrix(cr_, &size);
    SetColor(run.color);
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
    for (const VectorGlyph& glyph : run.glyphs) {
      // The advance serves as the glyph's x position along the turned baseline.
      glyphs.push_back(cairo_glyph_t{glyph.index, glyph.advance, 0});
      // The text goes along so that the PDF can be searched and copied. Each glyph forms one
      // cluster, and the cluster bytes must add up to the whole text: U+00E9 counts 2 bytes and 1
      // glyph.
      const std::string utf8 = Utf16ToUtf8(Utf16Of(glyph.character));
      text += utf8;
      clusters.push_back(cairo_text_cluster_t{int(utf8.size()), 1});
    }
    cairo_show_text_glyphs(cr_, text.data(), int(text.size()), glyphs.data(), int(glyphs.size()),
                           clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
    cairo_restore(cr_);
  }

 private:
  static double Points(int pixels, int dpi) { return pixels * kPointsPerInch / dpi; }

  // Saves the state and clips to the DC's region; false outside a page.
  bool Begin(const DcObject& dc) {
    if (!pageOpen_) return false;
    cairo_save(cr_);
    const Region clip = VectorClip(dc);
    const RECT page{0, 0, paper_.printable.cx, paper_.printable.cy};
    const std::vector<RECT>& rects = clip.Rects();
    if (rects.size() == 1 && EqualRect(&rects[0], &page)) return true;
    // All rectangles go into one path, because successive clips would intersect and not add up. An
    // empty region gets a rectangle without area, which hides everything.
    for (const RECT& r : rects) cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (rects.empty()) cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
    return true;
  }

  void AddPath(const VectorPath& path) {
    // Coordinates and operations lie in separate lists and advance together: a move, line, curve
    // and close take 2 + 2 + 6 + 0 = 10 numbers. A new operation must step forward by exactly what
    // it uses.
    const double* at = path.Coordinates().data();
    for (const VectorPath::Op op : path.Ops()) {
      switch (op) {
        case VectorPath::Op::kMove:
          cairo_move_to(cr_, at[0], at[1]);
          at += 2;
          break;
        case VectorPath::Op::kLine:
          cairo_line_to(cr_, at[0], at[1]);
          at += 2;
          break;
        case VectorPath::Op::kCurve:
          cairo_curve_to(cr_, at[0], at[1], at[2], at[3], at[4], at[5]);
          at += 6;
          break;
        case VectorPath::Op::kClose:
          cairo_close_path(cr_);
          break;
      }
    }
  }

  void SetColor(std::uint32_t color) {
    // The top byte is ignored: 0xFF8000 gives red 1.0, green about 0.5 and blue 0.
    cairo_set_source_rgb(cr_, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
  }

  // Cairo's own pixels: premultiplied where the picture has alpha.
  static cairo_surface_t* ImageOf(const VectorPicture& picture) {
    cairo_surface_t* image = cairo_image_surface_create(
        picture.alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, picture.width, picture.height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // The image is in an error state here, which passes to cr_ when it becomes the source, so
    // AddPage and Close report failure.
    if (data == nullptr) return image;
    for (int y = 0; y < picture.height; ++y) {
      // Source rows lie end to end, while cairo's stride is in bytes and may include padding.
      const std::uint32_t* from = picture.pixels + std::size_t(y) * std::size_t(picture.width);
      auto* to = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
      if (!picture.alpha) {
        std::memcpy(to, from, std::size_t(picture.width) * 4);
        continue;
      }
      for (int x = 0; x < picture.width; ++x) to[x] = Premultiplied(from[x]);
    }
    cairo_surface_mark_dirty(image);
    return image;
  }

  static std::uint32_t Premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    // Rounds to nearest and never exceeds alpha: in 0x80FF0000 red becomes (255 * 128 + 127) / 255
    // = 128, giving 0x80800000.
    const auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
  }

  PrinterPaper paper_;
  std::string file_;
  cairo_surface_t* pdf_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool pageOpen_ = false;
  PdfFonts fonts_;
};

}  // namespace

std::unique_ptr<PrinterOutput> MakePdfOutput() { return std::make_unique<PdfOutput>(); }
