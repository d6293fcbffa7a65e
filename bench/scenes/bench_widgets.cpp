// The text, list and hot-track objects of scenes, headless on an 800 x 600
// back buffer:
// - filling a list with 1000 AddItems (each one runs the measure pass over
//   every item, which wraps only the new text and sums the kept heights),
//   with wrapped and with fixed item heights;
// - one frame of a list showing 20 items that wrap to two lines, numbered,
//   with separator lines, a selection bar and an OnDrawItem script slot;
// - one keystroke in a text box holding about 200 characters (the layout it
//   runs), typing and rubbing out in turn;
// - one scrolled frame of a 4000-pixel hot-track page with 200 regions:
//   scroll by one wheel step, find the region under the pointer, draw;
// - a frame after the first of a 100-pixel-high label with a shadow and a
//   halo, 1, 40 and 300 pixels wide, holding 2 KB or 2 MB of one word or of
//   words: the figures of each width stay alike as the text grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "ui/hotrack/HotTrackPage.h"

namespace {

using namespace vxscene;

constexpr int kViewWidth = 800, kViewHeight = 600;

struct TBenchScene {
  TDibAnimator Scene;
  TBenchScene() {
    Scene.UseKeyState([](int) -> SHORT { return 0; });
    Scene.UseRandom([] { return 0.5; });
    Scene.SetSceneSize(kViewWidth, kViewHeight);
    Scene.SetViewSize(kViewWidth, kViewHeight);
  }
  // A new object of class T at the end of the scene.
  template <typename T>
  T* Add() {
    auto* object = new T();
    object->SetAnimator(&Scene);
    Scene.Add(object);
    return object;
  }
};

// About two lines in a 300-pixel list with the text 30 pixels in.
const char kWrappedItem[] = "Choose the word that completes the sentence, then listen to it";

TAniListObj* AddList(TBenchScene& bench, bool autoHeight) {
  auto* list = bench.Add<TAniListObj>();
  list->SetPos(40, 40);
  list->Width = 300;
  list->Height = 500;
  list->AutoHeight = autoHeight;
  return list;
}

void BM_ListFill1000(benchmark::State& state) {
  TBenchScene bench;
  TAniListObj* list = AddList(bench, state.range(0) != 0);
  for (auto _ : state) {
    list->ClearItems();
    for (int i = 0; i < 1000; ++i) list->AddItem(kWrappedItem, i);
    benchmark::DoNotOptimize(list->MaxTopIndex);
  }
  state.SetLabel(state.range(0) ? "wrapped heights" : "fixed heights");
}
BENCHMARK(BM_ListFill1000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ListFrame20Wrapped(benchmark::State& state) {
  TBenchScene bench;
  TAniListObj* list = AddList(bench, true);
  for (int i = 0; i < 40; ++i) list->AddItem(kWrappedItem + std::to_string(i), i);
  int shown = 0;
  for (int i = 0; i < 20; ++i) shown += list->Items[std::size_t(i)].Height;
  list->Height = std::int16_t(shown);
  list->Measure();
  list->SetItemIndex(3);
  if (list->Items[0].Height < 30) state.SkipWithError("the items do not wrap");
  for (auto _ : state) list->Draw();
}
BENCHMARK(BM_ListFrame20Wrapped)->Unit(benchmark::kMicrosecond);

void BM_TextBoxKeystroke(benchmark::State& state) {
  TBenchScene bench;
  auto* box = bench.Add<TDibTextObj>();
  box->SetPos(40, 40);
  box->Width = 400;
  box->Height = 300;
  std::string text;
  while (text.size() < 200) text += "the pupils write their answers ";
  box->SetText(text.substr(0, 200));
  bool typed = false;
  for (auto _ : state) {
    box->KeyPress(typed ? '\b' : 'a');
    typed = !typed;
  }
  if (box->Lines.size() < 3) state.SkipWithError("the text does not wrap");
}
BENCHMARK(BM_TextBoxKeystroke)->Unit(benchmark::kMicrosecond);

std::vector<BYTE> TallPage() {
  TDib24Bits picture;
  picture.SetSize(600, 4000);
  for (int y = 0; y < 4000; ++y)
    for (int x = 0; x < 600; ++x) picture.PutPixel(x, y, RGB(BYTE(x), BYTE(y), BYTE(x + y)));
  std::vector<TDibTrackRegion> regions;
  for (int i = 0; i < 200; ++i) {
    const LONG top = 20 * i, left = 40 + (i % 5) * 100;
    regions.push_back({{left, top + 2, left + 90, top + 18}, std::to_string(i % 50)});
  }
  return WriteDibTrackPage(&picture, regions);
}

void BM_HotrackScrollFrame(benchmark::State& state) {
  TBenchScene bench;
  auto* page = bench.Add<TDibHotrackObj>();
  page->SetPos(100, 50);
  page->Height = 500;
  const std::vector<BYTE> block = TallPage();
  page->LoadPage(block.data(), block.size());
  page->ShowHighlight = 1;
  if (!page->HasPage()) state.SkipWithError("the page did not load");
  page->MouseMove(100 + 250, 50 + 200);
  for (auto _ : state) {
    if (page->Offset >= 4000 - 500) page->SetOffset(0);
    page->MouseWheel(-1);
    page->MouseMove(100 + 250, 50 + 200);
    page->Draw();
  }
}
BENCHMARK(BM_HotrackScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// "ab" or "a " doubled up to the size.
std::string LabelText(bool words, std::size_t size) {
  std::string text = words ? "a " : "ab";
  while (text.size() < size) text += text;
  return text;
}

void BM_LabelLaterFrame(benchmark::State& state) {
  const int width = int(state.range(0));
  const bool words = state.range(1) != 0;
  const std::size_t size = std::size_t(state.range(2));
  TBenchScene bench;
  auto* label = bench.Add<TDibLabelObj>();
  label->SetPos(40, 40);
  label->Width = std::int16_t(width);
  label->Height = 100;
  label->Shadow = label->Outline = 1;
  label->SetProp(PROP_TEXT, 0, LabelText(words, size));
  label->Draw();
  for (auto _ : state) label->Draw();
  state.SetLabel(std::string(words ? "words" : "one word") + ", " + std::to_string(size >> 10) + " KB, " +
                 std::to_string(width) + " px");
}
BENCHMARK(BM_LabelLaterFrame)
    ->ArgsProduct({{1, 40, 300}, {0, 1}, {2 << 10, 2 << 20}})
    ->Unit(benchmark::kMicrosecond);
