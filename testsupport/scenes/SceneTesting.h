// Shared helpers of the scene tests: a script engine that records what it is
// asked to run, small pictures, and scenes with a back buffer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneScripts.h"

namespace vxscene::testing {

// Every run is logged as "<script text> <runner code> <EventValue1> <EventValue2>".
class TRecordingEngine final : public TScriptEngine {
 public:
  std::vector<std::string> Runs;
  std::vector<std::string> Bound;
  // Called after the run is logged: lets a script "do" something.
  std::function<void(TScriptedScene&, TAnimateObj* self, const std::string& text)> OnRun;

  void Bind(TScript& script, TScriptedScene& scene, TAnimateObj* owner) override;
  void Run(TScriptedScene& scene, TAnimateObj* self, TScript& script, int runnerCode) override;
};

// An 8-bit picture whose pixel (x, y) has index pixel(x, y); index 0 is the
// transparent key. Palette entry i is grey i.
std::unique_ptr<TDib8Bits> MakePicture8(int width, int height, const std::function<BYTE(int, int)>& pixel);
std::unique_ptr<TDib8Bits> SolidPicture8(int width, int height, BYTE index = 1);
// A 24-bit picture in one colour with an alpha plane of one value.
std::unique_ptr<TDib24Bits> AlphaPicture24(int width, int height, COLORREF color, BYTE alpha);

// A silent 8 kHz 8-bit mono wave file image of ms milliseconds, and the
// same in a movable block that the caller frees.
std::vector<BYTE> SilentWave(int ms);
HGLOBAL SilentWaveBlock(int ms);

// A scene with a back buffer of the view size, an engine and RNG fixed.
struct TTestScene {
  TTestScene(int viewWidth = 64, int viewHeight = 48);
  TDibAnimator Scene;
  TRecordingEngine Engine;
  double NextRandom = 0.5;
  // Key states by virtual key, set by tests.
  std::vector<bool> KeysDown = std::vector<bool>(256, false);

  // Adds a picture entry holding the picture; returns its index.
  int AddPicture(std::unique_ptr<TDibBaseObj> picture);
  // Puts an object at the end of the scene list.
  template <typename T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.release();
    raw->SetAnimator(&Scene);
    Scene.Add(raw);
    return raw;
  }
  // A plain object of 4 x 4 at (x, y), put at the end of the scene list.
  TAnimateObj* Object(const std::string& name, int x = 0, int y = 0);
  // A script in an object's event slot.
  static void SetEvent(TAnimateObj& object, int code, const std::string& text);
  void SetSceneScript(int code, const std::string& text);
  // The back buffer pixel as 0xRRGGBB.
  COLORREF Pixel(int x, int y) const;
};

// A folder of its own under the system's temporary folder, removed with it.
// The image of a JPEG library file, field by field: signature and NUL,
// count (the entries' unless given), 5000 offsets, then each entry's name
// (41 bytes), byte count and bytes.
struct TJpegEntry {
  std::string Name;
  std::vector<BYTE> Bytes;
};
std::vector<BYTE> JpegLibraryImage(const std::vector<TJpegEntry>& entries, const char* signature = "QRJL",
                                   std::int32_t count = -1);

}  // namespace vxscene::testing
