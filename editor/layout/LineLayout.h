// Line layout: how much of a paragraph fits into the text width, where the
// line breaks, how high it is, and how tabs, spacing, borders and floating
// objects change that. Text extents are cached a font and a unit at a time.
#pragma once

#include <memory>
#include <vector>

#include "editor/layout/EditorLines.h"
#include "editor/layout/LayoutObjects.h"
#include "editor/model/DocumentModel.h"

namespace vxedit {

// Pixels between the paragraph limits and the text; tab stops count from
// the paragraph's left limit too.
constexpr int kTabMargin = 5;
// Border styles from this on frame the paragraph as a box.
constexpr BYTE kBoxStyle = 0x10;

// The low four bits of a border style name its line kind; 0 draws nothing.
inline bool HasBorder(const TBorderLine& line) { return (line.Style & 0x0F) != 0; }
// Pixels from a length: halves to the even neighbour, saturated at 2^24
// either way, 0 for NaN.
int Nearest(double value);
bool IsCJK(WCHAR c);
// The first stop whose position (× the resolution) exceeds x; 50 at most.
int TabStopAfter(int x, const TTabStops& stops, int dpiX);
// The height a font needs so that an underline of that style fits below it.
int UnderlineRoom(HDC dc, int underlineStyle);

// The paragraph and line fields of the line being laid out or drawn.
struct TLayoutFields {
  int PageLeft = 0, PageRight = 0;
  int TextLeft = 0, TextRight = 0;  // this line's limits
  int ContinueLeft = 0;             // continuation lines start here
  int RightLimit = 0;               // the paragraph's text right
  int FirstLeft = 0;                // the first line's text left
  int ShadeLeft = 0, ShadeRight = 0;
  BYTE Alignment = 0;
  bool FirstLine = false, ParagraphEnd = false, TextEnd = false;
  bool SamePrev = false, SameNext = false;
  LONG LineStart = 0;
  int CharCount = 0;
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
  int TextHeight = 0;
  int Extra = 0;
  const TParagraphFormat* Format = nullptr;
};

class TLineLayout final {
 public:
  explicit TLineLayout(TDocumentModel& document);

  int DpiX() const { return document_.Context.LayoutDpiX; }
  int DpiY() const { return document_.Context.LayoutDpiY; }
  // Half a point, the width of border lines and shadow steps.
  int LineUnit() const { return Nearest(DpiY() * 0.5 / 72); }
  void SetObjects(TLayoutObjects* objects) { objects_ = objects; }
  const TLayoutObjects* Objects() const { return objects_; }
  // Forgets the cached extents (fonts or resolution changed).
  void Invalidate();

  // The paragraph fields for a line starting at `start` (first line or not).
  void PrepareLine(LONG start, TLayoutFields& f);
  int MeasureLine(HDC dc, LONG start, TLayoutFields& f);
  // MeasureLine, narrowed or moved below the floating objects the line meets.
  int LayoutLineAround(HDC dc, int y, LONG start, TLayoutFields& f);
  // Lays the whole text out between the page limits.
  void LayoutAll(HDC dc, int pageLeft, int pageRight, TEditorLines& lines);
  // Re-formats from `line` on after `count` characters changed there; stops
  // at the first line that comes out as it was (moved by count) at the y it
  // had, where no floating object, as laid out before or now, reaches. The
  // index of the last re-formatted line.
  int RelayoutFrom(HDC dc, int pageLeft, int pageRight, TEditorLines& lines, int line, LONG count);
  // The fields of one laid-out line, ready for drawing.
  void FieldsOfLine(const TEditorLines& lines, int line, int pageLeft, int pageRight, TLayoutFields& f);

  // The document font's handle; 0 for a number the document has no font for.
  HFONT FontHandle(int font) const;
  // Width of one unit in a font (font index), cached.
  int CharWidth(HDC dc, int font, WCHAR c);
  struct FontMetrics {
    int Ascent = 0, Descent = 0, Room = 0;
    bool Known = false;
  };
  const FontMetrics& Metrics(HDC dc, int font);
  TDocumentModel& Document() { return document_; }

 private:
  // One line at y, laid out again beside a floating object anchored in it.
  void LayoutLineAt(HDC dc, int y, LONG start, TLayoutFields& f);
  TLineItem MakeItem(const TLayoutFields& f) const;
  // Line i, before the change, is the item of `length` characters moved by count.
  static bool SameAsBefore(const TEditorLines& lines, int i, const TLineItem& item, LONG length, LONG count);
  // The floating objects' bands as the last layout left them.
  void KeepBands();
  // A floating object, where it stood after the last layout or now, meets y.
  bool FloatReaches(int y) const;
  int ApplySpacing(const TLayoutFields& f, int height, int& ascent) const;
  // The room a paragraph's first line keeps above it and its last line
  // below it: the space before and after, and the top and bottom borders'
  // distance.
  void AddParagraphRoom(const TLayoutFields& f, int& height, int& ascent) const;

  TDocumentModel& document_;
  TLayoutObjects* objects_ = nullptr;
  std::vector<std::unique_ptr<SHORT[]>> widths_;  // per font: 65536 units, -1 unknown
  std::vector<FontMetrics> metrics_;
  std::vector<TFloatingBand> laidBands_;
};

}  // namespace vxedit
