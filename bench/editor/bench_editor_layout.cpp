// Layout and painting of documents and the editor windows' message round
// trips: LayoutAll of 1 MB of mixed-font text at 600 pixels (cold, and
// with the extents kept from a first layout), one paragraph of 50 000
// characters, 100 floating objects, a full repaint at 800 × 600, a repaint
// of a long paragraph selected whole in a window 60 pixels high, a
// keystroke at the end of the 1 MB document laid out again and repainted,
// FEM_GETSEL and FEM_GETSELTEXT, and a display repaint of three columns
// over a host background with five DEX pictures with alpha planes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/editor/EditorBenchText.h"
#include "editor/layout/LineDrawing.h"
#include "editor/objects/ImageObjects.h"
#include "editor/window/DrawEditor.h"
#include "editor/window/EditorClasses.h"
#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/painting/Painting.h"

namespace {

using namespace vxedit;

constexpr DWORD kChars = 512 * 1024;  // 1 MB of UTF-16

// Words in runs of six fonts of two faces and three sizes; a paragraph end
// every `paragraph` characters or so.
void FillDocument(TDocumentModel& doc, DWORD chars, DWORD paragraph) {
  const char* faces[] = {"Arial", "Times New Roman"};
  const SHORT sizes[] = {10, 12, 16};
  for (int i = 0; i < 6; ++i) {
    TCharFormat format = doc.Fonts.GetItem(0)->Format;
    format.SetFace(faces[i % 2]);
    format.Size = sizes[i % 3];
    doc.Fonts.Add(format);
  }
  std::mt19937 random(7);
  std::u16string text(chars, u'a');
  for (DWORD i = 0; i < chars; ++i) {
    text[i] = char16_t(u'a' + random() % 26);
    if (random() % 6 == 0) text[i] = u' ';
    if (i % paragraph == paragraph - 1 && i + 1 < chars) {
      text[i] = u'\r';
      text[++i] = u'\n';
    }
  }
  doc.Buffer.Clear();
  doc.Buffer.InsertText(text.data(), 0, 0, chars);
  for (DWORD i = 0; i < chars;) {
    const DWORD run = 1 + random() % 40;
    const BYTE font = BYTE(1 + random() % 6);
    for (DWORD k = 0; k < run && i < chars; ++k, ++i)
      if (doc.Buffer.Text[i] != u'\r' && doc.Buffer.Text[i] != u'\n') doc.Buffer.Attr[i] = font;
  }
}

struct Measuring {
  Measuring() : dc(CreateCompatibleDC(0)) {}
  ~Measuring() { DeleteDC(dc); }
  HDC dc;
};

void LayoutMegabyte(benchmark::State& state) {
  StartEditorBench();
  const bool warm = state.range(0) != 0;
  TDocumentModel doc;
  FillDocument(doc, kChars, 400);
  TLineLayout layout(doc);
  TEditorLines lines;
  Measuring m;
  if (warm) layout.LayoutAll(m.dc, 0, 600, lines);
  for (auto _ : state) {
    if (!warm) layout.Invalidate();
    layout.LayoutAll(m.dc, 0, 600, lines);
  }
  state.SetLabel(warm ? "extents kept" : "cold");
  state.counters["lines"] = double(lines.Count());
}
BENCHMARK(LayoutMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LayoutLongParagraph(benchmark::State& state) {
  StartEditorBench();
  TDocumentModel doc;
  FillDocument(doc, 50000, 1000000);
  TLineLayout layout(doc);
  TEditorLines lines;
  Measuring m;
  layout.LayoutAll(m.dc, 0, 600, lines);
  for (auto _ : state) layout.LayoutAll(m.dc, 0, 600, lines);
}
BENCHMARK(LayoutLongParagraph)->Unit(benchmark::kMillisecond);

class FloatingObjects final : public TLayoutObjects {
 public:
  TInlineSize InlineSize(BYTE) const override { return {}; }
  void DrawInline(HDC, BYTE, int, int, bool, int) const override {}
  std::vector<TFloatingBand> FloatingBands() const override {
    std::vector<TFloatingBand> bands;
    for (int i = 0; i < 100; ++i) bands.push_back({i % 2 == 1, i * 300, 150, 120});
    return bands;
  }
};

void LayoutAroundFloatingObjects(benchmark::State& state) {
  StartEditorBench();
  TDocumentModel doc;
  FillDocument(doc, 64 * 1024, 400);
  TLineLayout layout(doc);
  FloatingObjects objects;
  layout.SetObjects(&objects);
  TEditorLines lines;
  Measuring m;
  layout.LayoutAll(m.dc, 0, 600, lines);
  for (auto _ : state) layout.LayoutAll(m.dc, 0, 600, lines);
}
BENCHMARK(LayoutAroundFloatingObjects)->Unit(benchmark::kMillisecond);

HWND MakeWindow(const char16_t* cls, int width, int height) {
  return CreateWindowExW(0, cls, u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
}

void FullRepaint(benchmark::State& state) {
  StartEditorBench();
  const HWND hwnd = MakeWindow(kFormattedEditorClass, 800, 600);
  TFormatEditor& editor = *EditorOf(hwnd);
  FillDocument(editor.State().Document, 64 * 1024, 400);
  editor.LayoutAll();
  for (auto _ : state) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  DestroyWindow(hwnd);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

// A repaint of a window 60 pixels high over one paragraph of 20 000 or
// 60 000 characters, selected whole: the selection is inverted line by line
// through the whole paragraph.
void SelectedParagraphRepaint(benchmark::State& state) {
  StartEditorBench();
  const HWND hwnd = MakeWindow(kFormattedEditorClass, 600, 60);
  TFormatEditor& editor = *EditorOf(hwnd);
  const DWORD chars = DWORD(state.range(0));
  FillDocument(editor.State().Document, chars, chars + 1);
  editor.LayoutAll();
  editor.SelectRange(0, chars);
  UpdateWindow(hwnd);
  for (auto _ : state) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  state.counters["lines"] = double(editor.State().Lines.Count());
  DestroyWindow(hwnd);
}
BENCHMARK(SelectedParagraphRepaint)->Arg(20000)->Arg(60000)->Unit(benchmark::kMillisecond);

void KeystrokeAtTheEnd(benchmark::State& state) {
  StartEditorBench();
  const HWND hwnd = MakeWindow(kFormattedEditorClass, 800, 600);
  TFormatEditor& editor = *EditorOf(hwnd);
  FillDocument(editor.State().Document, kChars, 400);
  editor.LayoutAll();
  editor.SetCaretTop(kChars - 10);
  const WCHAR letter = u'x';
  for (auto _ : state) {
    const DWORD at = editor.State().Document.Buffer.TextLength();
    editor.State().Document.Buffer.InsertText(&letter, 1, at, 1);
    editor.RelayoutInsert(editor.State().Lines.Count() - 1, 1);
    UpdateWindow(hwnd);
    state.PauseTiming();
    editor.State().Document.Buffer.Delete(at, 1);
    editor.RelayoutInsert(editor.State().Lines.Count() - 1, -1);
    UpdateWindow(hwnd);
    state.ResumeTiming();
  }
  DestroyWindow(hwnd);
}
BENCHMARK(KeystrokeAtTheEnd)->Unit(benchmark::kMicrosecond);

void MessageRoundTrips(benchmark::State& state) {
  StartEditorBench();
  const HWND hwnd = MakeWindow(kFormattedEditorClass, 400, 300);
  FillDocument(EditorOf(hwnd)->State().Document, 4096, 400);
  SendMessageW(hwnd, FEM_SETSEL, 0, MAKELONG(10, 60));
  const bool text = state.range(0) != 0;
  WCHAR buffer[64];
  LONG ends[2];
  for (auto _ : state) {
    if (text)
      SendMessageW(hwnd, FEM_GETSELTEXT, 64, reinterpret_cast<LPARAM>(buffer));
    else
      SendMessageW(hwnd, FEM_GETSEL, 0, reinterpret_cast<LPARAM>(ends));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(text ? "FEM_GETSELTEXT" : "FEM_GETSEL");
  DestroyWindow(hwnd);
}
BENCHMARK(MessageRoundTrips)->Arg(0)->Arg(1);

// The host of the display window: it paints the background (a vertical
// gradient in bands) into the editor's off-screen bitmap.
LRESULT DisplayHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != FEN_DRAWBACK) return DrawEditorWndProc(hwnd, message, wParam, lParam);
  const HDC dc = HDC(wParam);
  for (int band = 0; band < 600; band += 20) {
    const HBRUSH brush = CreateSolidBrush(RGB(224, 232, BYTE(160 + band / 8)));
    const RECT r{0, band, 801, band + 20};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  return 0;
}

// A DEX picture with an alpha plane, written by the graphics library: a
// colour gradient whose alpha falls off from the middle to clear corners.
std::vector<BYTE> AlphaDex(LONG width, LONG height, int seed) {
  TDib24Bits dib;
  dib.SetSize(width, height);
  dib.CreateAlphaChannel();
  for (LONG y = 0; y < height; ++y) {
    BYTE* alpha = dib.AlphaDib->RowAddress(y);
    for (LONG x = 0; x < width; ++x) {
      dib.PutPixel(x, y, RGB(BYTE(x * 255 / width), BYTE(seed * 50), BYTE(y * 255 / height)));
      const double dx = (x - width / 2.0) / (width / 2.0);
      const double dy = (y - height / 2.0) / (height / 2.0);
      alpha[x] = BYTE(std::clamp(255.0 * (1.4 - (dx * dx + dy * dy)), 0.0, 255.0));
    }
  }
  std::vector<BYTE> dex(GetDEXSize(dib.Handle, dib.GetAlphaHandle()));
  dex.resize(SaveDibExToBuffer(dex.data(), dex.size(), dib.Handle, dib.GetAlphaHandle()));
  return dex;
}

// FEM_PAINTTODC of a display window of 800 × 600 in three columns over the
// host's background, with five floating DEX pictures with alpha planes in
// the text.
void DisplayRepaint(benchmark::State& state) {
  StartEditorBench();
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DisplayHostProc;
    wc.lpszClassName = u"VxBenchDisplayHost";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  const HWND hwnd = MakeWindow(u"VxBenchDisplayHost", 800, 600);
  auto& editor = static_cast<TDrawEditor&>(*EditorOf(hwnd));
  FillDocument(editor.State().Document, 16 * 1024, 300);
  const LONG anchors[] = {100, 500, 900, 1300, 1700};
  for (int i = 0; i < 5; ++i) {
    auto* picture = new TDEXObject(editor.State().Objects.Settings);
    picture->Info.Id = editor.State().Objects.NextFreeId();
    picture->Info.Floating = 1;
    picture->Info.InFlow = 1;
    picture->Info.Side = BYTE(i % 2);
    picture->Info.Anchor = anchors[i];
    picture->LoadData(AlphaDex(120, 90, i));
    editor.State().Objects.Add(picture);
  }
  SendMessageW(hwnd, FEM_SETCOLUMNS, 3, 0);
  SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
  SendMessageW(hwnd, FEM_SETBACKNEEDED, 1, 0);
  const HDC dc = GetDC(hwnd);
  for (auto _ : state) SendMessageW(hwnd, FEM_PAINTTODC, WPARAM(dc), 0);
  int drawn = 0;
  for (int i = 0; i < editor.State().Objects.Count; ++i) drawn += editor.State().Objects.Item(i)->Drawn;
  state.counters["pictures drawn"] = drawn;
  ReleaseDC(hwnd, dc);
  DestroyWindow(hwnd);
}
BENCHMARK(DisplayRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
