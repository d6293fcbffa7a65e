// Editing a large document: a keystroke from WM_CHAR to the repainted
// window at the start, middle and end of 1 MB of text and inside a
// paragraph of 20 000 characters (in a burst, and as the first key of a
// burst, which takes the undo snapshot); ReplaceAll of 1000 matches in
// 1 MB; copy and paste of a 1 MB selection through the private format.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/editor/EditorBenchText.h"
#include "editor/editing/EditingCommands.h"
#include "editor/window/EditorClasses.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"

namespace {

using namespace vxedit;

constexpr DWORD kChars = 512 * 1024;  // 1 MB of UTF-16
constexpr DWORD kLongParagraph = 20000;

HWND MakeEditor(const std::u16string& text) {
  const HWND hwnd =
      CreateWindowExW(0, kFormattedEditorClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, nullptr);
  TFormatEditor& editor = *EditorOf(hwnd);
  editor.State().Document.Buffer.InsertText(text.data(), 0, 0, DWORD(text.size()));
  editor.LayoutAll();
  return hwnd;
}

// The document with one paragraph of 20 000 characters in its middle.
std::u16string DocumentText(bool longParagraph) {
  std::mt19937 random(11);
  std::u16string text = BenchParagraphs(kChars, random);
  if (longParagraph) {
    for (DWORD i = kChars / 2; i < kChars / 2 + kLongParagraph; ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') text[i] = u' ';
    }
  }
  return text;
}

// Arg 0: where (0 start, 1 middle, 2 end, 3 inside the long paragraph);
// arg 1: 1 when each key starts a burst.
void Keystroke(benchmark::State& state) {
  StartEditorBench();
  const int where = int(state.range(0));
  const bool burstStart = state.range(1) != 0;
  const HWND hwnd = MakeEditor(DocumentText(where == 3));
  TFormatEditor& editor = *EditorOf(hwnd);
  const DWORD positions[] = {0, kChars / 2, kChars, kChars / 2 + kLongParagraph / 2};
  editor.SetCaretTop(std::min<DWORD>(positions[where], kChars - 1));
  editor.SetCaret(positions[where]);
  UpdateWindow(hwnd);
  for (auto _ : state) {
    if (burstStart) editor.State().EndBurst();
    SendMessageW(hwnd, WM_CHAR, u'x', 0);
    UpdateWindow(hwnd);
  }
  const char* labels[] = {"start of 1 MB", "middle of 1 MB", "end of 1 MB",
                          "inside a 20000-character paragraph"};
  state.SetLabel(std::string(labels[where]) + (burstStart ? ", first key of a burst" : ""));
  DestroyWindow(hwnd);
}
BENCHMARK(Keystroke)->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({1, 1})->Unit(
    benchmark::kMicrosecond);

void ReplaceAllMatches(benchmark::State& state) {
  StartEditorBench();
  std::u16string text = DocumentText(false);
  constexpr int kMatches = 1000;
  for (int i = 0; i < kMatches; ++i) text.replace(std::size_t(i) * (kChars / kMatches) + 7, 5, u"zebra");
  for (auto _ : state) {
    state.PauseTiming();
    const HWND hwnd = MakeEditor(text);
    state.ResumeTiming();
    TReplaceAllRec rec{u"zebra", u"horse", nullptr, 0};
    const LRESULT count = SendMessageW(hwnd, FEM_REPLACEALL, WPARAM(-1), reinterpret_cast<LPARAM>(&rec));
    state.PauseTiming();
    if (count != kMatches) state.SkipWithError("not every match was replaced");
    DestroyWindow(hwnd);
    state.ResumeTiming();
  }
}
BENCHMARK(ReplaceAllMatches)->Unit(benchmark::kMillisecond);

void CopyAndPaste(benchmark::State& state) {
  StartEditorBench();
  const std::u16string text = DocumentText(false);
  const HWND source = MakeEditor(text);
  const HWND target = MakeEditor(u"");
  SendMessageW(source, WM_COMMAND, EDC_SELECTALL, 0);
  for (auto _ : state) {
    SendMessageW(source, WM_COMMAND, EDC_COPY, 0);
    SendMessageW(target, WM_COMMAND, EDC_PASTE, 0);
    state.PauseTiming();
    SendMessageW(target, FEM_CLEAR, 0, 0);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kChars * 2);
  DestroyWindow(source);
  DestroyWindow(target);
}
BENCHMARK(CopyAndPaste)->Unit(benchmark::kMillisecond);

}  // namespace
