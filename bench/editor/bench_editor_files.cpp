// Document images: saving and loading a document of 1 MB with 200 objects
// (text, picture objects and attribute runs), the undo snapshot of a
// document holding 10 MB of pictures, which is a whole document image, and
// saving a document of 8 MB to a file in the working folder: the file is
// replaced whole and synced, so that cost is the disk's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/editor/EditorBenchText.h"
#include "editor/files/DocumentImage.h"
#include "editor/model/DocumentModel.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/EditorObjects.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

namespace {

using namespace vxedit;

// A square 24-bit packed DIB of about `bytes` bytes.
std::vector<BYTE> Picture(std::size_t bytes, BYTE seed) {
  LONG side = 1;
  while (std::size_t(side + 1) * (side + 1) * 3 < bytes) ++side;
  const std::size_t row = (std::size_t(side) * 3 + 3) / 4 * 4;
  std::vector<BYTE> dib(40 + row * std::size_t(side), seed);
  std::fill(dib.begin(), dib.begin() + 40, BYTE(0));
  le::Put32(&dib[0], 40);
  le::Put32(&dib[4], DWORD(side));
  le::Put32(&dib[8], DWORD(side));
  le::Put16(&dib[12], 1);
  le::Put16(&dib[14], 24);
  return dib;
}

// `textChars` characters in runs of a few fonts with a paragraph end every
// 80 or so, and `objects` pictures of `pictureBytes` spread through it.
void FillDocument(TDocumentModel& doc, TEditorObjects& objects, DWORD textChars, int count,
                  std::size_t pictureBytes) {
  std::mt19937 random(11);
  const std::u16string text = BenchParagraphs(textChars, random);
  doc.Buffer.InsertText(text.data(), 0, 0, textChars);
  for (DWORD i = 0; i < textChars; ++i) {
    if (doc.Buffer.Text[i] != u'\r' && doc.Buffer.Text[i] != u'\n') doc.Buffer.Attr[i] = BYTE(i / 500 % 4);
  }
  for (int k = 0; k < count; ++k) {
    auto* picture = new TPictureObj(objects.Settings);
    picture->LoadData(Picture(pictureBytes, BYTE(k)));
    picture->Info.Id = objects.NextFreeId();
    objects.Add(picture);
    const DWORD at = DWORD(std::uint64_t(textChars) * DWORD(k) / DWORD(count));
    const WCHAR c = kObjectChar;
    doc.Buffer.InsertText(&c, 0, at, 1);
    doc.Buffer.Attr[at] = picture->Info.Id;
  }
}

std::vector<BYTE> BytesOf(HGLOBAL block) {
  const auto* p = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes;
}

// 400 000 characters (800 KB) and 200 pictures of about 1 KB: 1 MB.
constexpr DWORD kChars = 400000;
constexpr int kObjects = 200;
constexpr std::size_t kSmallPicture = 1100;

// Times whole images of the document; their size goes to `counter`.
void TimeSaving(benchmark::State& state, const TDocumentModel& doc, const TEditorObjects& objects,
                const char* counter) {
  std::size_t size = 0;
  for (auto _ : state) {
    const HGLOBAL image = SaveImage(doc.Context, objects);
    size = GlobalSize(image);
    GlobalFree(image);
  }
  state.counters[counter] = double(size);
  state.SetBytesProcessed(std::int64_t(state.iterations() * size));
}

void SaveDocument(benchmark::State& state) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  FillDocument(doc, objects, kChars, kObjects, kSmallPicture);
  TimeSaving(state, doc, objects, "image_bytes");
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

void LoadDocument(benchmark::State& state) {
  TDocumentModel source;
  TEditorObjects sourceObjects(source.Context);
  FillDocument(source, sourceObjects, kChars, kObjects, kSmallPicture);
  const std::vector<BYTE> image = BytesOf(SaveImage(source.Context, sourceObjects));
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  for (auto _ : state) benchmark::DoNotOptimize(LoadImage(doc.Context, objects, image.data(), image.size()));
  state.counters["image_bytes"] = double(image.size());
  state.counters["objects"] = double(objects.Count);
  state.SetBytesProcessed(std::int64_t(state.iterations() * image.size()));
}
BENCHMARK(LoadDocument)->Unit(benchmark::kMillisecond);

void SaveDocumentFileOf8MB(benchmark::State& state) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  FillDocument(doc, objects, kChars, 40, 180 * 1024);
  const std::string name = "bench-save.ydf";
  for (auto _ : state) {
    if (!SaveDocumentFile(doc.Context, objects, name)) state.SkipWithError("the save failed");
  }
  const HGLOBAL image = SaveImage(doc.Context, objects);
  state.counters["file_bytes"] = double(GlobalSize(image));
  state.SetBytesProcessed(std::int64_t(state.iterations() * GlobalSize(image)));
  GlobalFree(image);
  std::remove(name.c_str());
}
BENCHMARK(SaveDocumentFileOf8MB)->Unit(benchmark::kMillisecond);

// A page of text and 40 pictures of 256 KB: the snapshot an edit of such
// a document takes for its undo list.
void UndoSnapshotOfPictures(benchmark::State& state) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  FillDocument(doc, objects, 4000, 40, 256 * 1024);
  TimeSaving(state, doc, objects, "snapshot_bytes");
}
BENCHMARK(UndoSnapshotOfPictures)->Unit(benchmark::kMillisecond);

}  // namespace
