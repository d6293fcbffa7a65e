/*
 * Maps property codes to a scene's values for scripts, one switch for reading and one for writing.
 * Both work directly on the scene, so a value set here is what the next read returns. The writable
 * codes are a subset of the readable ones: the time, the scroll position, the character and scene
 * paths and the sub-scene mark can only be read.
 */
#include "scenes/core/SceneValues.h"

#include <cstdlib>

#include "platform/base/Clock.h"
#include "scenes/core/DibAnimator.h"

namespace vxscene {
namespace {

// The four time codes must stay consecutive, because GetSceneValue tests them as one range.
enum : int {
  kValue1 = 78,
  kValue2 = 79,
  kValue3 = 80,
  kEventValue1 = 81,
  kEventValue2 = 89,
  kHour = 126,
  kMinute = 127,
  kSecond = 128,
  kMilisecond = 129,
  kEventString = 148,
  kDataPath = 156,
  kPositionX = 159,
  kPositionY = 160,
  kCharPath = 162,
  kScenePath = 163,
  kCurrentX = 166,
  kCurrentY = 167,
  kThisIsSubScene = 182,
};

TPropValue Number(double value) { return {kPropNumber, value, {}}; }
TPropValue Text(const std::string& text) { return {kPropText, 0, text}; }

}  // namespace

TPropValue GetSceneValue(const TDibAnimator& scene, int code) {
  SYSTEMTIME now{};
  // The clock is read only for a time code. Each call reads it anew, so an hour and a minute
  // fetched separately can fall on either side of a change.
  if (code >= kHour && code <= kMilisecond) GetLocalTime(&now);
  switch (code) {
    case kValue1:
      return Number(scene.Value1);
    case kValue2:
      return Number(scene.Value2);
    case kValue3:
      return Number(scene.Value3);
    case kEventValue1:
      return Number(scene.EventValue1);
    case kEventValue2:
      return Number(scene.EventValue2);
    case kHour:
      return Number(now.wHour);
    case kMinute:
      return Number(now.wMinute);
    case kSecond:
      return Number(now.wSecond);
    case kMilisecond:
      return Number(now.wMilliseconds);
    case kEventString:
      return Text(scene.EventText);
    case kDataPath:
      return Text(scene.DataPath);
    case kPositionX:
      // Scripts see the distance without its sign: a scroll of -120 reads as 120.
      return Number(std::abs(scene.ScrollX()));
    case kPositionY:
      return Number(std::abs(scene.ScrollY()));
    case kCharPath:
      return Text(scene.CharPath);
    case kScenePath:
      return Text(scene.ScenePath);
    case kCurrentX:
      return Number(scene.Pen().X);
    case kCurrentY:
      return Number(scene.Pen().Y);
    case kThisIsSubScene:
      return Number(scene.IsSubScene);
    default:
      return Number(0);
  }
}

// Number codes ignore text and text codes ignore number; an unknown code changes nothing.
bool SetSceneValue(TDibAnimator& scene, int code, std::int32_t number, const std::string& text) {
  switch (code) {
    case kValue1:
      scene.Value1 = number;
      return true;
    case kValue2:
      scene.Value2 = number;
      return true;
    case kValue3:
      scene.Value3 = number;
      return true;
    case kEventValue1:
      scene.EventValue1 = number;
      return true;
    case kEventValue2:
      scene.EventValue2 = number;
      return true;
    case kEventString:
      scene.EventText = text;
      return true;
    case kDataPath:
      scene.DataPath = text;
      return true;
    case kCurrentX:
      // The pen moves as a point, so the other coordinate is passed back unchanged.
      scene.GraphMoveTo(number, scene.Pen().Y);
      return true;
    case kCurrentY:
      scene.GraphMoveTo(scene.Pen().X, number);
      return true;
    default:
      return false;
  }
}

}  // namespace vxscene
