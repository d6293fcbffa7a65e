// The Modify Formats list over full tables (128 character and 128
// paragraph formats, each drawn with its sample or preview): a paint of
// the visible entries, as the dialog's first paint does it, and a scroll
// through the whole list a page at a time.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/editor/EditorBenchText.h"
#include "editor/dialogs/formats/FormatDlg.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/windows/WinUser.h"

namespace {

using namespace vxedit;

constexpr int kEntries = 128;

// The window and its tables are built on the first call and kept, so both benchmarks share one
// editor and no caller may destroy it.
TFormatEditor& FullTablesEditor() {
  static TFormatEditor* editor = [] {
    StartEditorBench();
    const HWND hwnd = CreateWindowExW(0, kFormattedEditorClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0,
                                      0, 0, nullptr);
    TFormatEditor& e = *EditorOf(hwnd);
    const char* faces[] = {"Arial", "Times New Roman", "VX Test Fixed"};
    // Counting starts at the entries the table already holds, which brings it to 128 in total
    // rather than adding 128.
    for (int i = e.State().Document.Fonts.Count; i < kEntries; ++i) {
      TCharFormat format;
      format.SetFace(faces[i % 3]);
      format.Size = SHORT(8 + i % 30);
      // Face, size and style together repeat every 60 entries: 70 gets the same format as 10.
      format.Style = BYTE(i % 4);
      e.State().Document.Fonts.TLinkList::Add(
          TFontItem::CreateFromFormat(e.State().Document.Context, format));
    }
    for (int i = e.State().Document.Paragraphs.Count; i < kEntries; ++i) {
      TParagraphFormat format;
      // Each added entry has its own left indent, up to 6.35 for entry 127, while the first-line
      // indent alternates in sign.
      format.LeftIndent = 0.05 * i;
      format.FirstIndent = i % 2 == 0 ? -0.25 : 0.25;
      format.Bullet.On = BYTE(i % 3 == 0);
      e.State().Document.Paragraphs.TLinkList::Add(new TParagraphItem(format));
    }
    return &e;
  }();
  return *editor;
}

std::unique_ptr<TFormatDlg> ShownDialog() {
  auto form = std::make_unique<TFormatDlg>(nullptr);
  form->Attach(FullTablesEditor(), 0, 800);
  form->Show();
  // The first paint happens here, before the caller starts timing.
  UpdateWindow(form->Handle());
  return form;
}

void BM_FormatsListPaint(benchmark::State& state) {
  // The form must outlive the loop, since the list used there belongs to it.
  const auto form = ShownDialog();
  const HWND list = form->lbFormats->Handle();
  for (auto _ : state) {
    // UpdateWindow paints only what is invalid, so without this call later passes would draw
    // nothing.
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
}
BENCHMARK(BM_FormatsListPaint)->Unit(benchmark::kMillisecond);

void BM_FormatsListFullScroll(benchmark::State& state) {
  const auto form = ShownDialog();
  TListBox* list = form->lbFormats;
  for (auto _ : state) {
    // With 128 items the top index takes 32 values, 0 to 124, each painted before the next move.
    for (int top = 0; top < list->Items()->Count(); top += 4) {
      list->SetTopIndex(top);
      UpdateWindow(list->Handle());
    }
  }
}
BENCHMARK(BM_FormatsListFullScroll)->Unit(benchmark::kMillisecond);

}  // namespace
