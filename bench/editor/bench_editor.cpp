// The editor's document model on a text of 1 MB: one character inserted or
// deleted at the start, the middle and the end (with 100 links that follow
// the edits); encoding and decoding the attribute runs; and the font
// table's check whether an entry is used outside the selection, which scans
// the whole text when it is not.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/editor/EditorBenchText.h"
#include "editor/model/DocumentModel.h"

namespace {

using namespace vxedit;

// Characters in a text of 1 MB of UTF-16.
constexpr DWORD kChars = 512 * 1024;

// Words of a few letters in runs of a few fonts, a paragraph end every 80
// characters or so.
void FillDocument(TDocumentModel& doc, DWORD chars) {
  std::mt19937 random(7);
  const std::u16string text = BenchParagraphs(chars, random);
  doc.Buffer.InsertText(text.data(), 0, 0, chars);
  for (DWORD i = 0; i < chars;) {
    const DWORD run = 1 + random() % 40;
    const BYTE font = BYTE(1 + random() % 5);
    for (DWORD k = 0; k < run && i < chars; ++k, ++i) {
      if (doc.Buffer.Text[i] != u'\r' && doc.Buffer.Text[i] != u'\n') doc.Buffer.Attr[i] = font;
    }
  }
  for (LONG i = 0; i < 100; ++i) doc.Links.AddLink(i * 5000, i * 5000 + 10, 0, "target");
}

const char* const kPlaces[] = {"start", "middle", "end"};

DWORD Place(const benchmark::State& state) { return DWORD(state.range(0)) * kChars / 2; }

// Each timed insertion is taken back untimed, so that every one meets the
// same text.
void InsertOneCharacter(benchmark::State& state) {
  TDocumentModel doc;
  FillDocument(doc, kChars);
  const DWORD at = Place(state);
  const WCHAR letter = u'x';
  for (auto _ : state) {
    doc.Buffer.InsertText(&letter, 1, at, 1);
    state.PauseTiming();
    doc.Buffer.Delete(at, 1);
    state.ResumeTiming();
  }
  state.SetLabel(kPlaces[state.range(0)]);
}
BENCHMARK(InsertOneCharacter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void DeleteOneCharacter(benchmark::State& state) {
  TDocumentModel doc;
  FillDocument(doc, kChars);
  const DWORD at = Place(state) == kChars ? kChars - 1 : Place(state);
  const WCHAR letter = u'x';
  for (auto _ : state) {
    doc.Buffer.Delete(at, 1);
    state.PauseTiming();
    doc.Buffer.InsertText(&letter, 1, at, 1);
    state.ResumeTiming();
  }
  state.SetLabel(kPlaces[state.range(0)]);
}
BENCHMARK(DeleteOneCharacter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void EncodeRuns(benchmark::State& state) {
  TDocumentModel doc;
  FillDocument(doc, kChars);
  std::vector<BYTE> runs(doc.Buffer.EncodedAttributeSize());
  for (auto _ : state) benchmark::DoNotOptimize(doc.Buffer.EncodeAttributes(runs.data()));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kChars);
}
BENCHMARK(EncodeRuns)->Unit(benchmark::kMicrosecond);

void DecodeRuns(benchmark::State& state) {
  TDocumentModel doc;
  FillDocument(doc, kChars);
  std::vector<BYTE> runs(doc.Buffer.EncodedAttributeSize());
  doc.Buffer.EncodeAttributes(runs.data());
  for (auto _ : state) doc.Buffer.DecodeAttributes(runs.data(), runs.size());
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kChars);
}
BENCHMARK(DecodeRuns)->Unit(benchmark::kMicrosecond);

// Entry 6 is used by no character: the whole text is searched.
void IsUsedElsewhere(benchmark::State& state) {
  TDocumentModel doc;
  FillDocument(doc, kChars);
  for (auto _ : state) benchmark::DoNotOptimize(doc.Fonts.IsUsedElsewhere(6));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kChars);
}
BENCHMARK(IsUsedElsewhere)->Unit(benchmark::kMicrosecond);

}  // namespace
