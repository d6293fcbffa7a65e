// The lesson chooser in the main window on the sample Data folder, against
// the real player window: the commands that start its scene, the captions
// a unit's button writes, the way to the lesson screen and back, and a
// lesson table that cannot be read.
#include "lessons/app/chooser/LessonChooser.h"

#include <filesystem>
#include <fstream>

#include "lessons/app/lesson/LessonRecord.h"
#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/tests/MainWindowFixture.h"
#include "testsupport/platform/PlayerRecorder.h"

namespace lessons {
namespace {

// The player's commands and notifications the chooser meets.
constexpr UINT kRun = WM_USER + 4, kLoadScene = WM_USER + 17, kButtonEvent = WM_USER + 19,
               kRedraw = WM_USER + 29;

using testing::UnreadableTableMessage;

class LessonChooserTest : public testing::MainWindowTest {
 protected:
  TPLessFrm* Chooser() const { return dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild); }
};

TEST_F(LessonChooserTest, StartStopsLoadsRedrawsAndRuns) {
  Start();
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_FALSE(MainFrm->btnBack->Visible());
  EXPECT_TRUE(Chooser()->Background->Running());
  PlayerRecorder recorder(Chooser()->Background->Handle());
  Chooser()->StartLessonScene();
  const auto sent = recorder.Between(kRun, kRedraw);
  std::vector<UINT> order;
  for (const auto& entry : sent)
    if (entry.Message == kRun || entry.Message == kLoadScene || entry.Message == kRedraw)
      order.push_back(entry.Message);
  ASSERT_EQ(order, (std::vector<UINT>{kRun, kLoadScene, kRedraw, kRun}));
  EXPECT_EQ(sent.front().WParam, 0u);
  EXPECT_EQ(sent.back().WParam, 1u);
}

TEST_F(LessonChooserTest, CaptionsOfNumberedUnitsAndFurtherRecords) {
  EXPECT_EQ(EnglishCaption(10, 10, "Title"), "UNIT 10:  Title");
  EXPECT_EQ(VietnameseCaption(10, 10, u"Tên"), u"Bài 10:  Tên");
  EXPECT_EQ(EnglishCaption(11, 11, "Review"), "Review");
  EXPECT_EQ(VietnameseCaption(11, 11, u"Ôn tập"), u"Ôn tập");
  EXPECT_EQ(EnglishCaption(3, 0, "No number"), "UNIT 0:  No number");
}

// Button numbers are signed 16-bit; only 1..count open a lesson.
TEST_F(LessonChooserTest, ButtonEventsOutsideTheTableDoNothing) {
  Start();
  const WPARAM count = 12;  // the records of content/Lesson.tsv
  for (const WPARAM wParam : {WPARAM(0), WPARAM(0xFFFF), count + 1, 0x10000 + count + 1}) {
    SendMessageW(Chooser()->Background->Handle(), kButtonEvent, wParam, 0);
    Pump();
    ASSERT_NE(Chooser(), nullptr) << wParam;
    EXPECT_FALSE(MainFrm->lblUnitName->Visible());
    EXPECT_FALSE(MainFrm->lblUnitVietmames->Visible());
  }
}

struct OpenCase {
  WPARAM wParam;
  std::int32_t record;
  const char* english;
  const char16_t* vietnamese;
};

// The first and last column of the window holding white text within `area`.
std::pair<int, int> WhiteInkAcross(RECT area) {
  const Surface& pixels = *vxheadless::WindowPixels(MainFrm->Handle());
  int left = area.right, right = area.left;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if ((pixels.pixels[std::size_t(y * pixels.width + x)] & 0xFFFFFF) == 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

// Units 1 to 10 carry their number (two blanks after the colon), later
// records their titles alone.
TEST_F(LessonChooserTest, AButtonWritesTheCaptionsAndOpensItsRecord) {
  Start();
  const OpenCase cases[] = {
      {0x1000A, 10, "UNIT 10:  Life on other planets", u"Bài 10:  Sự sống trên các hành tinh khác"},
      {11, 11, "Review 1", u"Ôn tập 1"},
      {12, 12, "Test yourself", u"Tự kiểm tra"},
      {6, 6, "UNIT 6:  The environment", u"Bài 6:  Môi trường"},
  };
  for (const OpenCase& c : cases) {
    ASSERT_NE(Chooser(), nullptr);
    SendMessageW(Chooser()->Background->Handle(), kButtonEvent, c.wParam, 0);
    Pump();
    auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
    ASSERT_NE(screen, nullptr) << c.record;
    EXPECT_EQ(screen->Lesson(), c.record);
    EXPECT_EQ(MainFrm->lblUnitName->Caption(), c.english);
    EXPECT_EQ(MainFrm->lblUnitVietmames->Content(), c.vietnamese);
    // Both titles centred over the same middle of the caption bar.
    Pump();
    for (TControl* label :
         {static_cast<TControl*>(MainFrm->lblUnitName), static_cast<TControl*>(MainFrm->lblUnitVietmames)}) {
      EXPECT_EQ(label->Left(), 279);
      EXPECT_EQ(label->Width(), 410);
      const auto [left, right] = WhiteInkAcross(label->BoundsRect());
      EXPECT_NEAR((left + right) / 2, 279 + 410 / 2, 2) << c.english << " " << left << ".." << right;
    }
    screen->Back();
    Pump();
    // The chooser names no unit.
    EXPECT_FALSE(MainFrm->lblUnitName->Visible()) << c.english;
    EXPECT_FALSE(MainFrm->lblUnitVietmames->Visible()) << c.english;
  }
}

TEST_F(LessonChooserTest, AClickOnAUnitOpensItsLessonAndBackReturns) {
  Start();
  ClickChildArea({400, 162});  // the second unit's button
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 2);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 2:  Clothing");
  EXPECT_TRUE(MainFrm->lblUnitName->Visible());
  EXPECT_EQ(MainFrm->lblUnitVietmames->Content(), u"Bài 2:  Quần áo");
  EXPECT_TRUE(MainFrm->lblUnitVietmames->Visible());
  EXPECT_TRUE(MainFrm->btnBack->Visible());
  Click(MainFrm->btnBack);
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_FALSE(MainFrm->btnBack->Visible());
}

// A lesson table that is missing, cut short or not a table at all is named
// in a message; the chooser stays and opens the unit once the table is back.
TEST_F(LessonChooserTest, AnUnreadableLessonTableIsNamedAndTheChooserStays) {
  Start();
  const std::filesystem::path data = folder / "BrokenData";
  const std::string whole = [] {
    std::ifstream in(std::filesystem::path(VX_DATA_DIR) / "Lesson.odf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GT(whole.size(), 64u);
  const struct {
    const char* name;
    std::string bytes;  // none: the file is missing
    bool present;
  } cases[] = {
      {"missing", "", false},
      {"truncated", whole.substr(0, 40), true},
      {"garbage", std::string(whole.size(), '\x5A'), true},
  };
  const std::string path = data.string() + "/Lesson.odf";
  for (const auto& c : cases) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The table's other files stay whole: only the table itself is at fault.
    for (const auto& entry : std::filesystem::directory_iterator(VX_DATA_DIR))
      if (entry.path().stem() == "Lesson" && entry.path().extension() != ".odf")
        std::filesystem::copy_file(entry.path(), data / entry.path().filename());
    if (c.present) std::ofstream(path, std::ios::binary) << c.bytes;
    MainData->MainPath->SetPath(data.string());
    vxheadless::ClearShownMessageBoxes();
    SendMessageW(Chooser()->Background->Handle(), kButtonEvent, 2, 0);
    Pump();
    ASSERT_NE(Chooser(), nullptr) << c.name;
    EXPECT_FALSE(MainFrm->lblUnitName->Visible()) << c.name;
    const auto& boxes = vxheadless::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, UnreadableTableMessage(path)) << c.name;
    EXPECT_EQ(boxes[0].caption, u"Velmorax 9");
    if (c.present) {
      std::ifstream after(path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), c.bytes) << "the table was written";
    }
  }
  MainData->MainPath->SetPath(DataFolder);
  SendMessageW(Chooser()->Background->Handle(), kButtonEvent, 2, 0);
  Pump();
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 2);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 2:  Clothing");
}

// A lesson table cut in half still counts every unit: those whose record it
// holds whole open, the others are named in the same message as a table
// that cannot be read at all, and the chooser stays usable.
TEST_F(LessonChooserTest, UnitsPastTheCutOfAShortLessonTableAreNamed) {
  Start();
  const std::filesystem::path data = folder / "ShortData";
  std::filesystem::create_directories(data);
  // Every other file of the course stays whole.
  for (const auto& entry : std::filesystem::directory_iterator(VX_DATA_DIR))
    if (entry.path().filename() != "Lesson.odf")
      std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  const std::string path = data.string() + "/Lesson.odf";
  std::filesystem::copy_file(std::filesystem::path(VX_DATA_DIR) / "Lesson.odf", path);
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  MainData->MainPath->SetPath(data.string());
  const struct {
    WPARAM unit;
    bool opens;
  } cases[] = {{1, true}, {12, false}, {2, true}, {11, false}};
  for (const auto& c : cases) {
    vxheadless::ClearShownMessageBoxes();
    SendMessageW(Chooser()->Background->Handle(), kButtonEvent, c.unit, 0);
    Pump();
    const auto& boxes = vxheadless::ShownMessageBoxes();
    if (c.opens) {
      auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
      ASSERT_NE(screen, nullptr) << c.unit;
      EXPECT_EQ(screen->Lesson(), std::int32_t(c.unit));
      EXPECT_TRUE(boxes.empty()) << c.unit;
      Click(MainFrm->btnBack);
      continue;
    }
    ASSERT_NE(Chooser(), nullptr) << c.unit;
    EXPECT_FALSE(MainFrm->lblUnitName->Visible()) << c.unit;
    ASSERT_EQ(boxes.size(), 1u) << c.unit;
    EXPECT_EQ(boxes[0].text, UnreadableTableMessage(path)) << c.unit;
  }
  MainData->MainPath->SetPath(DataFolder);
}

}  // namespace
}  // namespace lessons
