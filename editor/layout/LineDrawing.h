// Painting of one laid-out line with its paragraph's shading, bullet and
// frame, the border lines shared with the dialogs' previews, and the x
// positions of a line's characters used by the caret and the mouse.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "editor/layout/LineLayout.h"
#include "platform/text/Text.h"

namespace vxedit {

// How the editor wants a line drawn.
struct TDrawOptions {
  bool Transparent = false;
  bool ClearBackground = false;
  HBRUSH Background = 0;
  bool Printing = false;
  DWORD HighlightFirst = 0, HighlightLast = 0;  // inclusive; equal: none
  COLORREF HighlightColor = 255;
  BYTE MarkSwitch = 0;
  COLORREF MarkValue = 255;
  int PictureMode = 0;
};

// Where each character of a line goes: X[i] is the left of character i,
// X[count] the end; tab leaders and bar stops found on the way.
struct TPlacedLine {
  struct Leader {
    int From, To;
    BYTE Kind;
  };
  std::vector<int> X;
  std::vector<Leader> Leaders;
  std::vector<int> Bars;
  int Visible = 0;  // characters before the paragraph end

  // The left of character n, held to the line's visible characters.
  int XAt(LONG n) const { return X[std::size_t(std::clamp<LONG>(n, 0, Visible))]; }
};

// Fills the rectangle in one colour; an empty one draws nothing.
void FillBand(HDC dc, int left, int top, int right, int bottom, COLORREF color);
// A stored face name (of `capacity` bytes, perhaps without a NUL) into a
// LOGFONTA, cut to 31 characters.
void SetLogFontFace(LOGFONTA& lf, const char* face, std::size_t capacity);
// Spaces before the last non-space of the text.
int CountSpaces(const WCHAR* text, int count);
int LastTabIndex(const WCHAR* text, int count);
// Leader characters (1 ".", 2 "-", 3 "_") between the two x, on the baseline.
void DrawTabLeader(HDC dc, int from, int to, BYTE leader, int baseline);
// The bullet's left edge before a first line starting at textLeft.
int BulletX(int textLeft, double indentInches, int dpiX, int bulletWidth);
// The four sides (left, top, right, bottom) and the shadow; `unit` is the
// width of one line in pixels.
void DrawParagraphBorders(HDC dc, RECT rect, const std::array<TBorderLine, 4>& borders, int unit);
// 1..8 boxes of that line kind, 9 raised, 10 sunken; others nothing.
void DrawBorderPreset(HDC dc, RECT rect, int preset, COLORREF color, int unit);

class TLineDrawing final {
 public:
  explicit TLineDrawing(TLineLayout& layout) : layout_(layout) {}

  void DrawLine(HDC dc, int y, const TLayoutFields& f, const TDrawOptions& options);
  TPlacedLine Place(HDC dc, const TLayoutFields& f);
  int XOfPosition(HDC dc, const TLayoutFields& f, int n);
  // Characters of the line left of x.
  int PositionAtX(HDC dc, const TLayoutFields& f, int x);

 private:
  int CharWidth(HDC dc, LONG position);
  void DrawRuns(HDC dc, int baseline, int lineTop, int lineBottom, const TLayoutFields& f,
                const TDrawOptions& options);
  void DrawRun(HDC dc, int x, int baseline, LONG start, int count, bool highlighted,
               const TDrawOptions& options);
  void DrawBullet(HDC dc, int baseline, const TLayoutFields& f);
  void DrawParagraphFrame(HDC dc, int top, int bottom, const TLayoutFields& f);

  TLineLayout& layout_;
};

}  // namespace vxedit
