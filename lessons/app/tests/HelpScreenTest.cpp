// The help screen on a scratch help table: its pages by topic, a table
// short of pages, bad page blobs, the thanks scene, and the keys and clicks
// that end it; then opened from the main window's help button.
#include "lessons/app/dialogs/HelpScreen.h"

#include <functional>

#include "lessons/app/tests/MainWindowFixture.h"
#include "lessons/app/tests/VocabularyFixture.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/PlayerRecorder.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace lessons {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace help_screen {

constexpr UINT kRun = WM_USER + 4, kLoadScene = WM_USER + 17, kRedraw = WM_USER + 29;

// Runs action once, after milliseconds of a modal loop.
void After(TComponent* owner, UINT milliseconds, std::function<void()> action) {
  auto timer = new TTimer(owner);
  timer->SetInterval(milliseconds);
  timer->SetOnTimer([timer, action](TPersistent*) {
    timer->SetEnabled(false);
    action();
  });
}

void ClickAt(const TControl& control, POINT point) {
  const POINT screen = control.ClientToScreen(point);
  vxheadless::MoveMouse(screen);
  Application->ProcessMessages();
  vxheadless::Click(screen);
  Application->ProcessMessages();
}

class HelpScreenTest : public testing::VocabularyDataTest {
 protected:
  void SetUp() override {
    VocabularyDataTest::SetUp();
    WriteGameScene("ThankYou.dad", nullptr);
    help = new TPAboutFrm(nullptr);
  }
  void TearDown() override {
    delete help;
    VocabularyDataTest::TearDown();
  }
  // The page shown: each page of the scratch table is 40 pixels a number.
  int PageShown() const {
    const TDibBaseObj* picture = help->DibHotrackHelp->Picture();
    return picture != nullptr ? int(picture->Height) / 40 : 0;
  }
  TDexButton* Topics(int page) const {
    TDexButton* topics[] = {help->btnUnit, help->btnLesson, help->btnVoc, help->btnGrammar, help->btnTesting};
    return topics[page - 1];
  }

  TPAboutFrm* help = nullptr;
};

struct PageCase {
  int Records;
  int Topic;
  int Shown;
};

// A table short of pages keeps the page shown for the topics it lacks,
// while the buttons follow the topic.
TEST_F(HelpScreenTest, TopicsShowTheirPages) {
  const PageCase cases[] = {
      {5, 1, 1}, {5, 3, 3}, {5, 5, 5}, {5, 2, 2}, {3, 3, 3}, {3, 4, 3}, {3, 5, 3}, {3, 1, 1}, {3, 5, 1},
  };
  int records = 0;
  for (const PageCase& c : cases) {
    if (c.Records != records) WriteHelp(records = c.Records);
    TDexButton* topic = Topics(c.Topic);
    topic->OnClick(topic);
    EXPECT_EQ(PageShown(), c.Shown) << c.Records << " " << c.Topic;
    for (int page = 1; page <= 5; ++page) {
      EXPECT_EQ(Topics(page)->Downed(), page == c.Topic) << c.Topic << " " << page;
      EXPECT_EQ(Topics(page)->Enabled(), page != c.Topic) << c.Topic << " " << page;
    }
  }
}

TEST_F(HelpScreenTest, NoHelpTableLeavesThePageEmpty) {
  help->ShowPage(1, help->btnUnit);
  EXPECT_EQ(PageShown(), 0);
  EXPECT_TRUE(help->btnUnit->Downed());
}

// A page blob that is garbage, or a page cut short, shows no picture and
// breaks nothing.
TEST_F(HelpScreenTest, BadPageBlobsShowNothing) {
  TDib24Bits picture;
  picture.SetSize(40, 40);
  const std::vector<BYTE> page = WriteDibTrackPage(&picture, {});
  TTableWriter writer({{"CONTENTS", ODF_FT_MEMO, 10}});
  writer.AddRecord().SetMemo("CONTENTS", ODF_MEMO_USERDATA, std::vector<BYTE>(40, 0x5C));
  writer.AddRecord().SetMemo("CONTENTS", ODF_MEMO_USERDATA, DeflateBest({page.begin(), page.begin() + 30}));
  writer.AddRecord().SetMemo("CONTENTS", ODF_MEMO_USERDATA, DeflateBest(page));
  ASSERT_TRUE(writer.SaveToFile((folder / "Help.odf").string()));
  for (int record : {1, 2}) {
    help->ShowPage(3, help->btnVoc);
    ASSERT_EQ(PageShown(), 1);
    help->ShowPage(record, Topics(record));
    EXPECT_EQ(PageShown(), record == 1 ? 1 : 0) << record;
  }
}

// Start shows page 1 and stops, loads, draws and runs the thanks scene;
// any key ends the screen, which stops the scene.
TEST_F(HelpScreenTest, StartRunsTheThanksAndAnyKeyEnds) {
  WriteHelp(5);
  help->DibbanThanks->HandleNeeded();
  PlayerRecorder recorder(help->DibbanThanks->Handle());
  help->Start();
  EXPECT_EQ(PageShown(), 1);
  EXPECT_TRUE(help->btnUnit->Downed());
  std::vector<UINT> order;
  for (const auto& entry : recorder.Between(kRun, kRedraw))
    if (entry.Message == kRun || entry.Message == kLoadScene || entry.Message == kRedraw)
      order.push_back(entry.Message);
  EXPECT_EQ(order, (std::vector<UINT>{kRun, kLoadScene, kRedraw, kRun}));
  EXPECT_TRUE(help->DibbanThanks->Running());
  for (const WORD key : {WORD('A'), WORD(VK_SPACE), WORD(VK_F1)}) {
    After(help, 50, [key] { vxheadless::PressKey(key); });
    EXPECT_EQ(help->ShowModal(), mrOk) << key;
    EXPECT_FALSE(help->DibbanThanks->Running());
    help->DibbanThanks->SetRunning(true);
  }
}

struct EndCase {
  const char* What;
  std::function<void(TPAboutFrm&)> Act;
  TModalResult Result;
};

TEST_F(HelpScreenTest, ClicksThatEndTheScreen) {
  WriteHelp(5);
  help->Start();
  const EndCase cases[] = {
      {"the screen",
       [](TPAboutFrm& form) {
         ClickAt(form, {100, 400});
       },
       mrOk},
      {"close",
       [](TPAboutFrm& form) {
         ClickAt(*form.btnClose, {11, 11});
       },
       mrOk},
      {"the close topic",
       [](TPAboutFrm& form) {
         ClickAt(*form.DexButton2, {90, 23});
       },
       mrCancel},
  };
  for (const EndCase& c : cases) {
    After(help, 50, [&] { c.Act(*help); });
    EXPECT_EQ(help->ShowModal(), c.Result) << c.What;
  }
}

TEST_F(HelpScreenTest, LooksAsDrawn) {
  WriteHelp(5);
  help->Start();
  help->ShowPage(2, help->btnLesson);
  ReferenceComparison result;
  After(help, 50, [&] {
    result = CompareWithReference(*vxheadless::WindowPixels(help->Handle()), "help-screen",
                                  folder.string() + "/", kTextEdges);
    help->SetModalResult(mrOk);
  });
  help->ShowModal();
  EXPECT_EQ(result.failure, "");
}

class HelpButtonTest : public testing::MainWindowTest {};

// The main window's help button opens a new help screen on the sample
// help table and thanks scene, and frees it when a key ends it.
TEST_F(HelpButtonTest, OpensTheScreenUntilAKey) {
  Start();
  TPAboutFrm* shown = nullptr;
  bool pageShown = false, thanksRunning = false;
  After(MainFrm, 300, [&] {
    shown = dynamic_cast<TPAboutFrm*>(Screen->ActiveForm());
    if (shown != nullptr) {
      pageShown = shown->DibHotrackHelp->Picture() != nullptr;
      thanksRunning = shown->DibbanThanks->Running();
      std::filesystem::create_directories(VX_WALK_OUTPUT);
      vxheadless::SaveWindowPng(shown->Handle(), std::string(VX_WALK_OUTPUT) + "/help.png");
    }
    vxheadless::PressKey(VK_ESCAPE);
  });
  Click(MainFrm->btnAbout);
  EXPECT_NE(shown, nullptr);
  EXPECT_TRUE(pageShown);
  EXPECT_TRUE(thanksRunning);
  for (int i = 0; i < Screen->FormCount(); ++i)
    EXPECT_EQ(dynamic_cast<TPAboutFrm*>(Screen->Forms(i)), nullptr);
}

}  // namespace help_screen
}  // namespace
}  // namespace lessons
