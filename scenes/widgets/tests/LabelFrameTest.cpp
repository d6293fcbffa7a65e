// A label's frames after the first take from the heap no more for a long
// text than for a short one, however narrow the label: every operator new
// of this executable counts the bytes it is asked for (CountedHeap.h).
#include <gtest/gtest.h>

#include <string>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/LabelObj.h"
#include "testsupport/CountedHeap.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

// The bytes the third frame of a label with a shadow and a halo asks for.
std::size_t BytesOfALaterFrame(const std::string& text, int width) {
  TTestScene test{320, 200};
  auto* label = test.Add(std::make_unique<TDibLabelObj>());
  label->SetPos(10, 10);
  label->Width = std::int16_t(width);
  label->Height = 100;
  label->FontName = "VX Test Fixed";
  label->Shadow = label->Outline = 1;
  label->SetProp(PROP_TEXT, 0, text);
  test.Scene.Draw();
  test.Scene.Draw();
  const std::size_t before = vxtest::HeapRequests().Bytes;
  test.Scene.Draw();
  return vxtest::HeapRequests().Bytes - before;
}

std::string Doubled(const std::string& seed, int times) {
  std::string text = seed;
  for (int i = 0; i < times; ++i) text += text;
  return text;
}

TEST(LabelFrames, ALaterFrameOfALongTextTakesNoMoreThanOneOfAShortText) {
  const struct {
    const char* name;
    std::string shortText, longText;
  } texts[] = {{"one word", Doubled("ab", 9), Doubled("ab", 16)},
               {"words", Doubled("a ", 9), Doubled("a ", 16)}};
  for (const auto& t : texts)
    for (const int width : {1, 40, 300})
      EXPECT_LE(BytesOfALaterFrame(t.longText, width), BytesOfALaterFrame(t.shortText, width))
          << t.name << " at width " << width;
}

}  // namespace
}  // namespace vxscene::testing
