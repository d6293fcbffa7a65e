#include "ui/smoothline/SmoothLine.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"

namespace {

// Pixels within this distance of the centre line (less 0.51 per unit of
// width) are covered fully; the coverage falls to 0 over the next 1.25
// pixels (1.5 for dots).
constexpr double kFullCoverage = 0.42;
constexpr double kLineFalloff = 1.25;
constexpr double kDotFalloff = 1.5;
constexpr double kSpanPerWidth = 5.25;
constexpr double kRadiusPerWidth = 0.51;

enum class TMix { None, Blend, Add };

struct TMixMode {
  TMix Mix = TMix::None;
  COLORREF Color = 0;
};

TMixMode MixModeOf(int rop2, COLORREF color) {
  const COLORREF complement = color ^ 0xFFFFFF;
  switch (rop2) {
    case R2_COPYPEN:
      return {TMix::Blend, color};
    case R2_NOTCOPYPEN:
      return {TMix::Blend, complement};
    case R2_BLACK:
      return {TMix::Blend, 0};
    case R2_MERGEPEN:
      return {TMix::Add, color};
    case R2_MERGENOTPEN:
      return {TMix::Add, complement};
    case R2_WHITE:
      return {TMix::Add, 0xFFFFFF};
    default:
      return {};
  }
}

int MixChannel(TMix mix, int pixel, int color, double coverage) {
  if (mix == TMix::Blend) return pixel + int(std::nearbyint((color - pixel) * coverage));
  return std::min(255, pixel + int(std::nearbyint(color * coverage)));
}

void MixPixel(HDC dc, int x, int y, const TMixMode& mode, double coverage) {
  if (coverage <= 0) return;
  const COLORREF pixel = GetPixel(dc, x, y);
  if (pixel == CLR_INVALID) return;
  const int r = MixChannel(mode.Mix, GetRValue(pixel), GetRValue(mode.Color), coverage);
  const int g = MixChannel(mode.Mix, GetGValue(pixel), GetGValue(mode.Color), coverage);
  const int b = MixChannel(mode.Mix, GetBValue(pixel), GetBValue(mode.Color), coverage);
  SetPixel(dc, x, y, RGB(BYTE(r), BYTE(g), BYTE(b)));
}

double Clamped(double coverage) { return std::clamp(coverage, 0.0, 1.0); }

// The dash pattern: two counters advanced before each row or column, the
// first wrapping from 20 to 1, the second from 5 to 1.
class TDashPattern final {
 public:
  explicit TDashPattern(UINT style) : style_(style) {}
  // Moves on as over `count` rows or columns: both counters repeat every 20.
  void Skip(long count) {
    for (long k = count % 20; k > 0; --k) NextKept();
  }
  bool NextKept() {
    first_ = first_ % 20 + 1;
    second_ = second_ % 5 + 1;
    switch (style_) {
      case PS_DASH:
        return first_ < 11;
      case PS_DOT:
        return second_ < 4;
      case PS_DASHDOT:
        return !(first_ >= 11 && second_ >= 4);
      case PS_DASHDOTDOT:
        return !(first_ >= 6 && second_ >= 4);
      default:
        return true;
    }
  }

 private:
  UINT style_;
  int first_ = 1;
  int second_ = 1;
};

UINT PenStyle(HDC dc) {
  LOGPEN pen;
  const HGDIOBJ current = GetCurrentObject(dc, OBJ_PEN);
  return current && GetObject(current, sizeof pen, &pen) ? pen.lopnStyle & 0xF : PS_SOLID;
}

long Round(double value) { return std::lrint(value); }

// The pixels the context can change: its clip box.
RECT Canvas(HDC dc) {
  RECT box{};
  if (GetClipBox(dc, &box) == ERROR) return {};
  return box;
}

// The whole pixels from Round(from) to Round(to), as far as they lie in
// [low, high).
struct TSpan {
  long First, Last;
};
TSpan Within(double from, double to, long low, long high) {
  const double below = double(low) - 1, beyond = double(high);
  return {std::max(Round(std::clamp(from, below, beyond)), low),
          std::min(Round(std::clamp(to, below, beyond)), high - 1)};
}

// A run of pixels along a row or a column, pixel k of it having
// coverage(k). Blending, a whole coverage gives the colour itself: the part
// of the run within `whole` of `centre`, where the coverage is whole (a
// negative `whole` has none), is filled at once.
struct TRun {
  bool Row;  // a row: k is the column
  long At;   // the row's (the column's) coordinate
  TSpan Span;
  double Centre, Whole;
};

void FillRun(HDC dc, const TRun& run, TSpan part, COLORREF color) {
  const RECT rect = run.Row ? RECT{LONG(part.First), LONG(run.At), LONG(part.Last + 1), LONG(run.At + 1)}
                            : RECT{LONG(run.At), LONG(part.First), LONG(run.At + 1), LONG(part.Last + 1)};
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

template <typename Coverage>
void MixRun(HDC dc, const TRun& run, const TMixMode& mode, Coverage&& coverage) {
  const auto mix = [&](long k) {
    MixPixel(dc, int(run.Row ? k : run.At), int(run.Row ? run.At : k), mode, coverage(k));
  };
  TSpan whole{run.Span.First, run.Span.First - 1};
  if (mode.Mix == TMix::Blend && run.Whole >= 0) {
    const double low = double(run.Span.First), high = double(run.Span.Last);
    whole = {long(std::ceil(std::clamp(run.Centre - run.Whole, low, high))),
             long(std::floor(std::clamp(run.Centre + run.Whole, low, high)))};
    while (whole.First <= whole.Last && coverage(whole.First) < 1) ++whole.First;
    while (whole.First <= whole.Last && coverage(whole.Last) < 1) --whole.Last;
  }
  if (whole.First > whole.Last) {
    for (long k = run.Span.First; k <= run.Span.Last; ++k) mix(k);
    return;
  }
  for (long k = run.Span.First; k < whole.First; ++k) mix(k);
  FillRun(dc, run, whole, mode.Color);
  for (long k = whole.Last + 1; k <= run.Span.Last; ++k) mix(k);
}

}  // namespace

void SmoothLineTo(HDC dest, int x, int y, COLORREF color, int width) {
  const int rop2 = GetROP2(dest);
  const TMixMode mode = MixModeOf(rop2, color);
  const UINT style = PenStyle(dest);
  if (mode.Mix == TMix::None || style == PS_NULL) return;
  POINT start{};
  GetCurrentPositionEx(dest, &start);
  SetROP2(dest, R2_COPYPEN);
  const double x0 = start.x, y0 = start.y;
  // A vertical line gets a huge slope.
  const double slope = (y0 - y) / (x0 - (start.x == x ? x + 0.000001 : x));
  const double intercept = y0 - x0 * slope;
  const double span = width * kSpanPerWidth, radius = width * kRadiusPerWidth;
  TDashPattern dashes(style);
  SmoothDot(dest, start.x, start.y, color, width);
  // Only the rows (columns) the canvas shows are walked; the dashes move on
  // over the others.
  const RECT canvas = Canvas(dest);
  if (std::fabs(slope) >= 1) {
    const double f = std::fabs(std::sin(std::atan(slope)));
    const long first = std::min(start.y, y), last = std::min<long>(std::max(start.y, y), canvas.bottom);
    dashes.Skip(std::max(0L, canvas.top - first));
    for (long row = std::max<long>(first, canvas.top); row < last; ++row) {
      if (!dashes.NextKept()) continue;
      const double xc = (row - intercept) / slope;
      const TRun run{true, row, Within(xc - span / f / 2, xc + span / f / 2, canvas.left, canvas.right), xc,
                     (radius - kFullCoverage) / f};
      MixRun(dest, run, mode, [&](long col) {
        return Clamped(1 - (std::fabs(xc - col) * f - radius + kFullCoverage) / kLineFalloff);
      });
    }
  } else {
    const double f = std::fabs(std::cos(std::atan(slope)));
    const long first = std::min(start.x, x), last = std::min<long>(std::max(start.x, x), canvas.right);
    dashes.Skip(std::max(0L, canvas.left - first));
    for (long col = std::max<long>(first, canvas.left); col < last; ++col) {
      if (!dashes.NextKept()) continue;
      const double yc = intercept + slope * col;
      const TRun run{false, col, Within(yc - span / f / 2, yc + span / f / 2, canvas.top, canvas.bottom), yc,
                     (radius - kFullCoverage) / f};
      MixRun(dest, run, mode, [&](long row) {
        return Clamped(1 - (std::fabs(yc - row) * f - radius + kFullCoverage) / kLineFalloff);
      });
    }
  }
  MoveToEx(dest, x, y, nullptr);
  SetROP2(dest, rop2);
}

void SmoothDot(HDC dest, int x, int y, COLORREF color, int width) {
  const TMixMode mode = MixModeOf(GetROP2(dest), color);
  if (mode.Mix == TMix::None) return;
  const double reach = width * kSpanPerWidth / 2, radius = width * kRadiusPerWidth;
  const RECT canvas = Canvas(dest);
  const TSpan rows = Within(y - reach, y + reach, canvas.top, canvas.bottom);
  const TSpan cols = Within(x - reach, x + reach, canvas.left, canvas.right);
  const double wholeRadius = radius - kFullCoverage;
  for (long row = rows.First; row <= rows.Last; ++row) {
    const double dy = double(row - y), wholeSquared = wholeRadius * wholeRadius - dy * dy;
    const TRun run{true, row, cols, double(x),
                   wholeRadius >= 0 && wholeSquared >= 0 ? std::sqrt(wholeSquared) : -1};
    MixRun(dest, run, mode, [&](long col) {
      return Clamped(1 - (std::hypot(double(col - x), dy) - radius + kFullCoverage) / kDotFalloff);
    });
  }
}
