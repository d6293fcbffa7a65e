// A device that takes drawing as shapes, text and pictures instead of
// pixels (a printer writing a vector file). The drawing calls hand it what
// they would have scan-converted, in device pixels; the device clips each
// piece to the DC's clip region. Raster operations other than plain copies
// have no meaning there and draw nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/objects/GdiObjects.h"

// An outline in device pixels: moves, lines, cubic curves and closes.
class VectorPath final {
 public:
  enum class Op : std::uint8_t { kMove, kLine, kCurve, kClose };

  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  // Closed outlines through pixel centres.
  void Polygon(const POINT* points, int count);
  // A box whose corners are quarter ellipses `cornerW` x `cornerH` wide
  // (0: square corners); a whole ellipse when they span the box.
  void RoundBox(double left, double top, double right, double bottom, double cornerW, double cornerH);

  const std::vector<Op>& Ops() const { return ops_; }
  // Two a move or line, six a curve.
  const std::vector<double>& Coordinates() const { return coordinates_; }
  bool Empty() const { return ops_.empty(); }

 private:
  std::vector<Op> ops_;
  std::vector<double> coordinates_;
};

// Pixels 0xAARRGGBB, rows top-down; without `alpha` every pixel is opaque
// whatever its top byte holds.
struct VectorPicture {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  bool alpha = false;
};

// The face a run of glyphs is drawn with, as the text layer measured it.
struct VectorFont {
  std::string file;
  int faceIndex = 0;
  double emX = 0;  // pixels an em across and up
  double emY = 0;
  bool oblique = false;   // slanted where the file has no italics
  bool embolden = false;  // thickened where the file has no bold

  bool operator==(const VectorFont&) const = default;
};

struct VectorGlyph {
  unsigned index = 0;      // in the face
  char32_t character = 0;  // what it shows, for the text of the page
  double advance = 0;      // from the run's start along its direction
};

struct VectorGlyphRun {
  VectorFont font;
  double x = 0;  // the start of the baseline
  double y = 0;
  int quarterTurns = 0;     // counter-clockwise
  std::uint32_t color = 0;  // 0x00RRGGBB
  std::vector<VectorGlyph> glyphs;
  bool clipped = false;  // drawn only inside `clip` (device) as well
  RECT clip{};
};

class VectorTarget {
 public:
  virtual ~VectorTarget() = default;
  virtual void Fill(const DcObject& dc, const VectorPath& path, std::uint32_t color, bool winding) = 0;
  // `dashes`: on and off lengths in turn from the path's start, empty for
  // a solid line.
  virtual void Stroke(const DcObject& dc, const VectorPath& path, std::uint32_t color, double width,
                      const std::vector<int>& dashes) = 0;
  // Filled with a tile repeated from device (0, 0).
  virtual void FillTiled(const DcObject& dc, const VectorPath& path, const VectorPicture& tile,
                         bool winding) = 0;
  // The whole picture stretched into `target` (device pixels).
  virtual void Picture(const DcObject& dc, const VectorPicture& picture, const RECT& target) = 0;
  virtual void Glyphs(const DcObject& dc, const VectorGlyphRun& run) = 0;
};

// The DC's vector device, null for a DC with pixels.
VectorTarget* VectorTargetOf(const DcObject& dc);
// Where a vector device's drawing may go: its page intersected with the
// DC's own clip region, in device coordinates.
Region VectorClip(const DcObject& dc);
