/*
 * Supplies scene tests with fixed inputs and a scene whose outside influences are under the test's
 * control. The pictures, silent waves and JPEG library images are built in memory. TTestScene
 * connects its scene to the recording engine, to a settable random number and to a table of keys;
 * scripts put into it are only logged as text, and take effect solely through the engine's OnRun
 * callback.
 */
#include "testsupport/scenes/SceneTesting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

namespace vxscene::testing {

void TRecordingEngine::Bind(TScript& script, TScriptedScene&, TAnimateObj*) { Bound.push_back(script.Text); }

void TRecordingEngine::Run(TScriptedScene& scene, TAnimateObj* self, TScript& script, int runnerCode) {
  // The event numbers are read before OnRun, so the log shows them as they were when the run
  // began: text "go" with runner code 3 and event numbers 7 and 0 gives "go 3 7 0".
  Runs.push_back(script.Text + " " + std::to_string(runnerCode) + " " + std::to_string(scene.EventNumber(1)) +
                 " " + std::to_string(scene.EventNumber(2)));
  if (OnRun) OnRun(scene, self, script.Text);
}

std::unique_ptr<TDib8Bits> MakePicture8(int width, int height, const std::function<BYTE(int, int)>& pixel) {
  auto picture = std::make_unique<TDib8Bits>();
  picture->SetSize(width, height);
  for (int i = 0; i < 256; ++i) picture->DibPal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  // Calls the function row by row from the top, left to right, which matters if it keeps state.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture->PutPixel(x, y, pixel(x, y));
  picture->TransColor = 0;
  return picture;
}

std::unique_ptr<TDib8Bits> SolidPicture8(int width, int height, BYTE index) {
  return MakePicture8(width, height, [index](int, int) { return index; });
}

std::unique_ptr<TDib24Bits> AlphaPicture24(int width, int height, COLORREF color, BYTE alpha) {
  auto picture = std::make_unique<TDib24Bits>();
  picture->SetSize(width, height);
  picture->Bar(0, 0, width - 1, height - 1, color);
  picture->CreateAlphaChannel();
  picture->AlphaDib->Bar(0, 0, width - 1, height - 1, alpha);
  return picture;
}

std::vector<BYTE> SilentWave(int ms) {
  // 8000 samples a second are 8 a millisecond, one byte each: 10 ms give 80 samples, a file of 124
  // bytes and a RIFF size of 116, which leaves out the first 8 bytes. The fill value 0x80 is the
  // middle level of unsigned 8-bit PCM, hence silence.
  const DWORD samples = DWORD(ms) * 8;
  std::vector<BYTE> wave(44 + samples, 0x80);
  auto put16 = [&](std::size_t at, WORD v) { wave[at] = BYTE(v), wave[at + 1] = BYTE(v >> 8); };
  auto put32 = [&](std::size_t at, DWORD v) { put16(at, WORD(v)), put16(at + 2, WORD(v >> 16)); };
  std::memcpy(wave.data(), "RIFF", 4);
  put32(4, 36 + samples);
  std::memcpy(wave.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);     // PCM
  put16(22, 1);     // mono
  put32(24, 8000);  // samples a second
  put32(28, 8000);  // bytes a second
  put16(32, 1);     // block align
  put16(34, 8);     // bits a sample
  std::memcpy(wave.data() + 36, "data", 4);
  put32(40, samples);
  return wave;
}

HGLOBAL SilentWaveBlock(int ms) {
  const std::vector<BYTE> wave = SilentWave(ms);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, wave.size());
  std::memcpy(GlobalLock(block), wave.data(), wave.size());
  GlobalUnlock(block);
  return block;
}

TTestScene::TTestScene(int viewWidth, int viewHeight) {
  Scene.SetScriptEngine(&Engine);
  // Both callbacks read the members at each call, so a test can change NextRandom or KeysDown
  // midway. They hold this object's address, so it must stay where it was built.
  Scene.UseRandom([this] { return NextRandom; });
  // The high bit marks a key as down, as in GetKeyState. The mask keeps the index within the 256
  // entries.
  Scene.UseKeyState([this](int vk) -> SHORT { return KeysDown[vk & 0xFF] ? SHORT(0x8000) : 0; });
  Scene.SetSceneSize(viewWidth, viewHeight);
  Scene.SetViewSize(viewWidth, viewHeight);
}

TAnimateObj* TTestScene::Object(const std::string& name, int x, int y) {
  auto object = std::make_unique<TAnimateObj>();
  object->Name = name;
  object->XPos = std::int16_t(x);
  object->YPos = std::int16_t(y);
  object->Width = object->Height = 4;
  return Add(std::move(object));
}

int TTestScene::AddPicture(std::unique_ptr<TDibBaseObj> picture) {
  auto* entry = new TDibEntry(&Scene);
  entry->Dib = std::move(picture);
  Scene.AddDibEntry(entry);
  // The new entry is the last one, so the first picture of an empty scene gets index 0.
  return Scene.DibCount() - 1;
}

void TTestScene::SetEvent(TAnimateObj& object, int code, const std::string& text) {
  object.SetEventScript(code, std::make_unique<TScript>(TScript{text, nullptr}));
}

void TTestScene::SetSceneScript(int code, const std::string& text) {
  Scene.SetSceneScript(code, std::make_unique<TScript>(TScript{text, nullptr}));
}

COLORREF TTestScene::Pixel(int x, int y) const {
  const BYTE* pixel = Scene.BackBuffer()->PixelAddress(x, y);
  // The buffer holds blue, green, red: bytes 0x30, 0x20, 0x10 give 0x102030. Red ends up in the
  // high byte, the reverse of the usual COLORREF order.
  return (COLORREF(pixel[2]) << 16) | (COLORREF(pixel[1]) << 8) | pixel[0];
}

std::vector<BYTE> JpegLibraryImage(const std::vector<TJpegEntry>& entries, const char* signature,
                                   std::int32_t count) {
  // The header is 4 signature bytes, a NUL, a 4-byte count and 5000 offsets of 4 bytes: 20009 in
  // all. No more than 5000 entries fit. An entry's head is a 41-byte name and a 4-byte size.
  constexpr std::size_t kHeaderSize = 20009, kHeadSize = 45;
  std::vector<BYTE> bytes(kHeaderSize, 0);
  std::memcpy(bytes.data(), signature, 4);
  // A count of 0 or more is written as given, even if it disagrees with the entries, so tests can
  // make a header that misstates them.
  le::Put32(&bytes[5], std::uint32_t(count < 0 ? std::int32_t(entries.size()) : count));
  for (std::size_t k = 1; k <= entries.size(); ++k) {
    // Taken before the entry is appended, so it is where its head will start. The first offset, at
    // byte 9, is 20009; after an entry of 100 bytes the second, at byte 13, is 20154.
    le::Put32(&bytes[5 + 4 * k], std::uint32_t(bytes.size()));
    std::vector<BYTE> head(kHeadSize, 0);
    // Cut at 40 characters, so the 41st byte stays NUL and ends the name.
    std::memcpy(head.data(), entries[k - 1].Name.data(),
                std::min<std::size_t>(entries[k - 1].Name.size(), 40));
    le::Put32(&head[41], std::uint32_t(entries[k - 1].Bytes.size()));
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), entries[k - 1].Bytes.begin(), entries[k - 1].Bytes.end());
  }
  return bytes;
}

}  // namespace vxscene::testing
