// The pupil's whole road through the program on the sample content,
// headless: start, the chooser, unit 1's lesson screen and every section of
// it, an exercise checked and answered, back to the chooser, the help
// screen, close. Each stop (and each dialog) is saved as a PNG in the test's
// output folder.
#include <filesystem>

#include "lessons/app/chooser/LessonChooser.h"
#include "lessons/app/dialogs/HelpScreen.h"
#include "lessons/app/lesson/LessonScreen.h"
#include "lessons/app/tests/MainWindowFixture.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/picture/DexFilling.h"
#include "lessons/screens/MarkForm.h"
#include "platform/vcl/forms/Screen.h"

namespace lessons {
namespace {

// One walk needs state across its steps: dialogs grows for the whole test and is not cleared, so
// each later check lists the earlier dialogs as well.
class RoadWalkTest : public testing::MainWindowTest {
 protected:
  // The folder is made on every call, which does nothing once it exists, so a stop can be saved in
  // any order.
  static std::string Output(const std::string& stop) {
    std::filesystem::create_directories(VX_WALK_OUTPUT);
    return std::string(VX_WALK_OUTPUT) + "/" + stop + ".png";
  }
  // Time moves on and the messages are pumped first, so that timers and paints that have come due
  // are handled before the picture is taken.
  void Save(const std::string& stop) {
    vxheadless::AdvanceTime(100);
    Pump();
    EXPECT_TRUE(vxheadless::SaveWindowPng(MainFrm->Handle(), Output(stop))) << stop;
  }
  // A modal dialog of type Dialog is saved and closed once it waits for the
  // pupil; the names of the dialogs seen.
  template <class Dialog>
  void CloseWhenShown(const std::string& stop) {
    // This must be set before the click that opens the dialog, since a modal dialog holds that
    // click until it closes. The handler runs after this method has returned, so it keeps its own
    // copy of stop. It stays in place until the next call replaces it or TearDown clears it.
    Application->OnIdle = [this, stop](TPersistent*) {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        auto* dialog = dynamic_cast<Dialog*>(Screen->Forms(i));
        // Forms of other types give null, and a form that is already hidden is passed over, so a
        // closed dialog is not recorded again.
        if (dialog == nullptr || !dialog->Visible()) continue;
        vxheadless::AdvanceTime(100);
        EXPECT_TRUE(vxheadless::SaveWindowPng(dialog->Handle(), Output(stop))) << stop;
        dialogs.push_back(stop);
        dialog->Close();
      }
    };
  }
  std::vector<std::string> dialogs;
};

TEST_F(RoadWalkTest, StartChooserUnitSectionsExerciseBackChooserHelpClose) {
  Start();
  ASSERT_NE(dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild), nullptr);
  Save("01-chooser");
  // ClickChildArea adds 48 to y, so this lands at (140, 210) in the main window.
  ClickChildArea({140, 162});  // unit 1
  auto* screen = dynamic_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Lesson(), 1);
  EXPECT_EQ(MainFrm->lblUnitName->Caption(), "UNIT 1:  A visit from a pen pal");
  EXPECT_TRUE(screen->Sections->btnLesson->Downed());
  EXPECT_EQ(screen->LoadedExercise, 1);
  Save("02-unit-1-lesson");

  // The table holds pointers into the open lesson screen, so it can only be built after the unit
  // is opened. Both testing sections show the same panel; the pressed button is what tells them
  // apart.
  const struct {
    TDexButton* section;
    TControl* shows;
    const char* stop;
  } sections[] = {
      {screen->Sections->btnVocabulary, screen->Vocabulary->panVocButtons, "03-vocabulary"},
      {screen->Sections->btnGrammar, screen->GrammarTitles->Panel, "04-grammar"},
      {screen->Sections->btnTesting, screen->Tasks->panTaskButtons, "05-testing"},
      {screen->Sections->btnTestingListen, screen->Tasks->panTaskButtons, "06-listening-tests"},
      {screen->Sections->btnLesson, screen->Sections->panLesson, "07-lesson-again"},
  };
  for (const auto& s : sections) {
    Click(s.section);
    EXPECT_TRUE(s.section->Downed()) << s.stop;
    EXPECT_TRUE(s.shows->Visible()) << s.stop;
    Save(s.stop);
  }

  Click(screen->Sections->btnListenAndRead);
  ASSERT_TRUE(screen->Exercise->btnCheck->Visible());
  auto* exercise = dynamic_cast<TDexFilling*>(screen->Exercise->ExerHolderContent->Exercise());
  ASSERT_NE(exercise, nullptr);
  ASSERT_FALSE(exercise->Items().empty());
  // Items whose control is not an edit field are left as they are.
  for (const auto& item : exercise->Items())
    if (auto* field = dynamic_cast<TExerciseEdit*>(item->Control)) field->SetTextW(u"yes");
  Save("08-exercise-typed");
  CloseWhenShown<TPMarkFrm>("09-score");
  Click(screen->Exercise->btnCheck);
  // Comparing the whole list also fails when the dialog never came or was seen twice.
  EXPECT_EQ(dialogs, std::vector<std::string>{"09-score"});
  EXPECT_TRUE(screen->Exercise->btnRedo->Visible());
  ASSERT_TRUE(screen->Exercise->btnAnswer->Visible());
  Click(screen->Exercise->btnAnswer);
  EXPECT_FALSE(screen->Exercise->btnAnswer->Visible());
  Save("10-answer");
  // The output folder outlives a run, and without overwriting, copy_file would throw on the second
  // one.
  std::filesystem::copy_file(Output("10-answer"), std::string(VX_WALK_OUTPUT) + "/lesson-screen.png",
                             std::filesystem::copy_options::overwrite_existing);

  Click(MainFrm->btnBack);
  ASSERT_NE(dynamic_cast<TPLessFrm*>(MainFrm->CurrentChild), nullptr);
  Save("11-chooser-again");
  CloseWhenShown<TPAboutFrm>("12-help");
  Click(MainFrm->btnAbout);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"09-score", "12-help"}));
  Click(MainFrm->btnClose);
  EXPECT_FALSE(IsWindowVisible(MainFrm->Handle()));
}

}  // namespace
}  // namespace lessons
