// Every object class's properties against one rule: a property written with
// what it reads leaves every property of the object reading as before. A
// getter and a setter that reach different fields, or store a value in
// another form than they read it, show as a changed reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/characters/CharacterObj.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/effects/PaletteObjects.h"
#include "scenes/effects/ParticleObj.h"
#include "scenes/effects/PerspectiveObjects.h"
#include "scenes/effects/RotateObjects.h"
#include "scenes/effects/ScaleObjects.h"
#include "scenes/effects/ScrollObjects.h"
#include "scenes/effects/StarObjects.h"
#include "scenes/effects/WaveObjects.h"
#include "scenes/objects/AniExternalObj.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"
#include "scenes/widgets/DialogObj.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/GroupObj.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "scenes/widgets/TimerObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct TClassCase {
  const char* Name;
  std::function<std::unique_ptr<TAnimateObj>()> Make;
  // Properties whose write is an action: it does more than store.
  std::vector<int> Actions;
  friend void PrintTo(const TClassCase& entry, std::ostream* out) { *out << entry.Name; }
};

template <typename T>
TClassCase Class(const char* name, std::vector<int> actions = {}) {
  return {name, [] { return std::make_unique<T>(); }, std::move(actions)};
}

const TClassCase kClasses[] = {
    Class<TAnimateObj>("TAnimateObj"),
    Class<TBackgroundObj>("TBackgroundObj"),
    Class<TDibDrawObj>("TDibDrawObj"),
    Class<TDibFloatObj>("TDibFloatObj"),
    Class<TDibFloatShadow>("TDibFloatShadow"),
    // Turning a movie or a dialog on starts its run again; a new item is added.
    Class<TDibMovieObj>("TDibMovieObj", {PROP_ACTIVE}),
    Class<TDibMovieExObj>("TDibMovieExObj"),
    Class<TMarkerObj>("TMarkerObj"),
    Class<TDibButton>("TDibButton"),
    Class<TMoveButton>("TMoveButton"),
    Class<TAniExternalObj>("TAniExternalObj"),
    Class<TDibDistortY>("TDibDistortY"),
    Class<TDibDistortX>("TDibDistortX"),
    Class<TDibRotate>("TDibRotate"),
    Class<TScaleRotate>("TScaleRotate"),
    Class<TDibRunHorz>("TDibRunHorz"),
    Class<TDibRunVert>("TDibRunVert"),
    Class<TDibScaleObj>("TDibScaleObj"),
    Class<TFloatLimitObj>("TFloatLimitObj"),
    Class<TPerspectYObj>("TPerspectYObj"),
    Class<TRunPersXObj>("TRunPersXObj"),
    Class<TBrightObj>("TBrightObj"),
    Class<TRunScaleObj>("TRunScaleObj"),
    Class<TMergeObj>("TMergeObj"),
    Class<TStarsObj>("TStarsObj"),
    Class<TAniPaletteObj>("TAniPaletteObj"),
    Class<TAniSquaresObj>("TAniSquaresObj"),
    Class<TParticleObj>("TParticleObj"),
    Class<TDibLabelObj>("TDibLabelObj"),
    Class<TDibTextObj>("TDibTextObj"),
    Class<TDibScrollbarObj>("TDibScrollbarObj"),
    Class<TDibHotrackObj>("TDibHotrackObj"),
    Class<TDialogObj>("TDialogObj", {PROP_ACTIVE}),
    Class<TAniGroupObj>("TAniGroupObj"),
    Class<TAniTimerObj>("TAniTimerObj"),
    Class<TAniODFObj>("TAniODFObj"),
    Class<TDibFontObj>("TDibFontObj"),
    Class<TAniListObj>("TAniListObj", {PropertyCode("NewItem")}),
    Class<TCharacterObj>("TCharacterObj"),
};

// What every listed property reads, one line each.
std::vector<std::string> Readings(const TAnimateObj& object) {
  std::vector<TPropEntry> list;
  object.ListProps(list);
  std::vector<std::string> lines;
  for (const TPropEntry& entry : list) {
    const TPropValue value = object.GetProp(entry.Code);
    lines.push_back(entry.Name + " " + std::to_string(value.Kind) + " " + std::to_string(value.Number) + " " +
                    value.Text);
  }
  return lines;
}

// The readings of now that differ from those of before.
std::vector<std::string> Changed(const std::vector<std::string>& before,
                                 const std::vector<std::string>& now) {
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (i >= before.size() || now[i] != before[i]) changed.push_back(now[i]);
  return changed;
}

class ObjectPropertiesTest : public ::testing::TestWithParam<TClassCase> {};

// Every listed property written with a value of its own, so that two
// fields do not agree by chance; the list.
std::vector<TPropEntry> FillProperties(TAnimateObj& object) {
  std::vector<TPropEntry> list;
  object.ListProps(list);
  for (const TPropEntry& entry : list)
    object.SetProp(entry.Code, entry.Code, "t" + std::to_string(entry.Code));
  return list;
}

TEST_P(ObjectPropertiesTest, WritingWhatAPropertyReadsChangesNoReading) {
  TTestScene test;
  TAnimateObj& object = *test.Add(GetParam().Make());
  const std::vector<TPropEntry> list = FillProperties(object);
  ASSERT_FALSE(list.empty());

  for (const TPropEntry& entry : list) {
    if (std::ranges::find(GetParam().Actions, entry.Code) != GetParam().Actions.end()) continue;
    const std::vector<std::string> before = Readings(object);
    const TPropValue value = object.GetProp(entry.Code);
    object.SetProp(entry.Code, std::int32_t(value.Number), value.Text);
    EXPECT_EQ(Changed(before, Readings(object)), std::vector<std::string>())
        << "after writing " << entry.Name;
  }
}

// Scripts read a property in a formula as a number: what it reads then is
// what GetProp reads, for every code, answered or not, and a property that
// reads as a text reads as no number.
TEST_P(ObjectPropertiesTest, ANumberReadIsWhatGetPropReads) {
  TTestScene test;
  TAnimateObj& object = *test.Add(GetParam().Make());
  FillProperties(object);
  for (int code = -1; code <= kPropertyCount + 1; ++code) {
    const TPropValue value = object.GetProp(code);
    double number = -12345;
    EXPECT_EQ(object.GetNumber(code, number), value.Kind == kPropNumber) << code << " " << PropertyName(code);
    EXPECT_EQ(number, value.Kind == kPropNumber ? value.Number : -12345) << code << " " << PropertyName(code);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ObjectPropertiesTest, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<TClassCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace vxscene::testing
