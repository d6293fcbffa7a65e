// The lesson screen on a small course of its own: sections and their order,
// lesson parts, task buttons, grammar and test lists, the exercise pages and
// their buttons, check and redo, the recording panel, and records that are
// missing, empty or broken. Each state it passes is saved as a PNG in the
// test's output folder.
#include "lessons/app/lesson/ButtonGroups.h"
#include "lessons/app/lesson/LessonScreen.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/ZlibBlock.h"
#include "lessons/app/tests/MainWindowFixture.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/picture/DexFilling.h"
#include "lessons/exercises/picture/DexFillingBlob.h"
#include "lessons/screens/MarkForm.h"
#include "platform/audio/wave/WaveFile.h"
#include "platform/vcl/forms/Screen.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/TableWriter.h"
#include "ui/hotrack/HotTrackPage.h"

namespace lessons {
namespace {

using Bytes = std::vector<BYTE>;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::unique_ptr<TDibBaseObj> Picture(int width, int height, COLORREF color) {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), width, height);
  dibBar(picture.get(), 0, 0, width - 1, height - 1, color);
  dibBar(picture.get(), 10, 10, width / 2, 20, RGB(40, 60, 140));
  return picture;
}

Bytes Page(COLORREF color) { return DeflateBest(WriteDibTrackPage(Picture(500, 300, color).get(), {})); }

// A picture exercise of `fields` edit fields, each answered "word".
Bytes FillingBlob(int fields) {
  std::vector<TDexFieldRecord> items;
  for (int i = 0; i < fields; ++i) {
    const LONG left = 10 + (i % 2) * 200, top = 40 + (i / 2) * 26;
    items.push_back({FIELD_KIND_EDIT, {left, top, left + 120, top + 21}, 0, u"word"});
  }
  return WriteDexFilling(Picture(500, 320, RGB(250, 240, 200)).get(), 14, items);
}

Bytes Filling(int fields) { return DeflateBest(FillingBlob(fields)); }

Bytes Wave(int milliseconds) {
  WaveFormat format{};
  format.format = {WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0};
  const Bytes silence(std::size_t(milliseconds) * 8, 0x80);
  return WriteWaveImage(format, silence.data(), silence.size());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TFieldDef Memo(const char* name) { return {name, ODF_FT_MEMO, 10}; }

// Content records, by number.
constexpr std::int32_t kChecked20 = 1;  // style 2, 20 fields, reading and translation pages, a recording
constexpr std::int32_t kPicture = 2;    // a picture page with its answer page
constexpr std::int32_t kChecked2 = 3;   // style 2, two fields, no recording
constexpr std::int32_t kNoContent = 4;  // style 2 without its exercise
constexpr std::int32_t kClimbing = 5;   // the recording's name leaves the Sound folder
constexpr std::int32_t kFolder = 6;     // the recording's name is a folder
constexpr std::int32_t kGarbage = 7;    // exercise blob that is no zlib stream; a recording that is no wave
constexpr std::int32_t kTruncated = 8;  // exercise blob cut short
constexpr std::int32_t kContentCount = 16;

void WriteCourse(const std::filesystem::path& data) {
  std::filesystem::create_directories(data / "Sound" / "sub");
  std::filesystem::create_directories(data / "Music");
  WriteFile(data / "Sound" / "one.wav", Wave(1000));
  WriteFile(data / "Sound" / "bad.wav", Text("RIFF but nothing after it"));
  for (const char* piece : {"Music1.wav", "Music2.wav", "Music3.wav"})
    WriteFile(data / "Music" / piece, Wave(20000));

  std::vector<TFieldDef> lessonFields = {
      {"UNIT", ODF_FT_STRING, 8}, {"TITLE", ODF_FT_STRING, 80}, Memo("SOUND")};
  for (const char* field : {"GRAMMAR", "TESTING", "TESTINGLIS", "VOCABULARY", "WORDFORM", "STARTED",
                            "LIST_READ", "SPEAK", "LISTEN", "READ", "WRITE", "FOCUS", "RELAX"})
    lessonFields.push_back(Memo(field));
  TTableWriter lessons(lessonFields);
  const std::vector<std::vector<std::pair<const char*, const char*>>> units = {
      {{"STARTED", "12, 13 14;15"},
       {"LIST_READ", "3"},
       {"SPEAK", "1 2 3 4 5 6 7 8 9 10 11 12"},
       {"LISTEN", "1 2"},
       {"GRAMMAR", "1 2"},
       {"TESTING", "1 2"},
       {"TESTINGLIS", "1"},
       {"RELAX", "2"},
       {"VOCABULARY", "1"}},
      {{"RELAX", "2 3"}},
      {{"GRAMMAR", "1 2 3 4 5 6 7 8 9 10 11"}, {"TESTING", "3"}},
      {{"STARTED", "99 0 1 2"}},
      {{"TESTING", "1 2"}, {"TESTINGLIS", "1"}},
      {{"GRAMMAR", "12"}},
  };
  for (const auto& unit : units) {
    lessons.AddRecord();
    for (const auto& [field, list] : unit) lessons.SetMemo(field, ODF_MEMO_TEXT, Text(list));
  }
  ASSERT_TRUE(lessons.SaveToFile((data / "Lesson.odf").string()));

  TTableWriter content({{"STYLE", ODF_FT_SMALLINT, 2},
                        {"SOUND_NAME", ODF_FT_STRING, 64},
                        Memo("CONTENT"),
                        Memo("ANSWER"),
                        Memo("LIST_READ"),
                        Memo("VIETNAMESE")});
  for (std::int32_t record = 1; record <= kContentCount; ++record) {
    content.AddRecord().SetNumber("STYLE", 0).SetMemo("CONTENT", ODF_MEMO_USERDATA, Page(RGB(200, 230, 200)));
    switch (record) {
      case kChecked20:
        content.SetNumber("STYLE", kCheckableStyle).SetString("SOUND_NAME", "One.WAV");
        content.SetMemo("CONTENT", ODF_MEMO_USERDATA, Filling(20));
        content.SetMemo("LIST_READ", ODF_MEMO_USERDATA, Page(RGB(200, 200, 230)));
        content.SetMemo("VIETNAMESE", ODF_MEMO_USERDATA, Page(RGB(230, 230, 200)));
        break;
      case kPicture:
        content.SetMemo("ANSWER", ODF_MEMO_USERDATA, Page(RGB(230, 200, 200)));
        break;
      case kChecked2:
        content.SetNumber("STYLE", kCheckableStyle).SetMemo("CONTENT", ODF_MEMO_USERDATA, Filling(2));
        break;
      case kNoContent:
        content.SetNumber("STYLE", kCheckableStyle).SetString("SOUND_NAME", "one.wav");
        content.SetMemo("CONTENT", ODF_MEMO_USERDATA, {});
        break;
      case kClimbing:
        content.SetString("SOUND_NAME", "../Lesson.odf");
        break;
      case kFolder:
        content.SetString("SOUND_NAME", "sub");
        break;
      case kGarbage:
        content.SetNumber("STYLE", kCheckableStyle).SetString("SOUND_NAME", "bad.wav");
        content.SetMemo("CONTENT", ODF_MEMO_USERDATA, Bytes(60, 0x5C));
        break;
      case kTruncated: {
        const Bytes whole = FillingBlob(2);
        content.SetNumber("STYLE", kCheckableStyle);
        content.SetMemo("CONTENT", ODF_MEMO_USERDATA, DeflateBest(Bytes(whole.begin(), whole.begin() + 40)));
        break;
      }
      default:
        break;
    }
  }
  ASSERT_TRUE(content.SaveToFile((data / "Content.odf").string()));

  TTableWriter grammar({{"TITLE", ODF_FT_STRING, 80}, Memo("CONTENTS"), Memo("PRACTICE")});
  for (int record = 1; record <= 11; ++record) {
    grammar.AddRecord().SetString("TITLE", "Ng&#7919 ph&#225p " + std::to_string(record));
    grammar.SetMemo("PRACTICE", ODF_MEMO_TEXT, Text(record == 2 ? "10 11" : "9"));
    if (record != 2) grammar.SetMemo("CONTENTS", ODF_MEMO_USERDATA, Page(RGB(240, 240, 255)));
  }
  // A grammar text that is no zlib stream.
  grammar.AddRecord().SetString("TITLE", "Damaged").SetMemo("CONTENTS", ODF_MEMO_USERDATA, Bytes(60, 0x5C));
  ASSERT_TRUE(grammar.SaveToFile((data / "Grammar.odf").string()));

  const auto tests = [&](const char* file, const std::vector<const char*>& practice) {
    TTableWriter table({{"TITLE", ODF_FT_STRING, 80}, Memo("PRACTICE")});
    int number = 0;
    for (const char* list : practice)
      table.AddRecord()
          .SetString("TITLE", "Test " + std::to_string(++number))
          .SetMemo("PRACTICE", ODF_MEMO_TEXT, Text(list));
    ASSERT_TRUE(table.SaveToFile((data / file).string()));
  };
  tests("Testing.odf", {"1 2", "2", "11 12 13"});
  tests("TestingListen.odf", {"14 15"});

  TTableWriter words({{"WORD", ODF_FT_STRING, 40}});
  words.AddRecord().SetString("WORD", "pen pal");
  ASSERT_TRUE(words.SaveToFile((data / "Vocabulary.odf").string()));
}

class LessonScreenTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::filesystem::remove(folder / "Data");
    WriteCourse(folder / "Data");
    WriteSetting("BaseMusic.txt", "TurnOn");
    // The silent sound output counts from the clock's last move; a move now
    // lets the time between the tests pass before any sound plays.
    vxheadless::AdvanceTime(1);
    Start();
    // The score dialog is read and closed as soon as it waits for the pupil.
    Application->OnIdle = [this](TPersistent*) {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        auto* dialog = dynamic_cast<TPMarkFrm*>(Screen->Forms(i));
        if (dialog == nullptr || !dialog->Visible()) continue;
        marks.push_back(dialog->lbMark->Caption());
        dialog->Close();
      }
    };
  }
  TPFuncsFrm& Open(std::int32_t lesson) {
    MainFrm->CurrentChild->Close();
    Pump();
    MainFrm->OpenUnit(lesson);
    Pump();
    return *static_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  }
  void Save(const std::string& state) {
    Pump();
    std::filesystem::create_directories(VX_WALK_OUTPUT);
    EXPECT_TRUE(vxheadless::SaveWindowPng(MainFrm->Handle(),
                                          std::string(VX_WALK_OUTPUT) + "/screen-" + state + ".png"));
  }
  template <class Done>
  static void PumpUntil(Done done) {
    for (int tries = 0; tries < 3000 && !done(); ++tries) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> marks;
  static std::vector<std::int32_t> VisibleTasks(TPFuncsFrm& screen) {
    std::vector<std::int32_t> tags;
    for (TDexButton* task : screen.Tasks->Buttons)
      if (task->Visible()) tags.push_back(task->Tag());
    return tags;
  }
  static TDexFilling& Exercise(TPFuncsFrm& screen) {
    auto* exercise = dynamic_cast<TDexFilling*>(screen.Exercise->ExerHolderContent->Exercise());
    EXPECT_NE(exercise, nullptr);
    return *exercise;
  }
  static TExerciseEdit& Field(TPFuncsFrm& screen, std::size_t index) {
    return *dynamic_cast<TExerciseEdit*>(Exercise(screen).Items().at(index)->Control);
  }
  static std::vector<std::string> Visible(std::initializer_list<TControl*> controls) {
    std::vector<std::string> names;
    for (TControl* control : controls)
      if (control->Visible()) names.push_back(control->Name());
    return names;
  }
  static std::vector<std::string> ExerciseButtons(TPFuncsFrm& s) {
    return Visible({s.Exercise->btnNgheVaDoc, s.Exercise->btnChiNghe, s.Exercise->btnVietnamese,
                    s.Exercise->btnEnglish, s.Exercise->btnAnswer, s.Exercise->btnCheck, s.Exercise->btnRedo,
                    s.Exercise->btnQuestion});
  }
  static std::vector<std::string> Pages(TPFuncsFrm& s) {
    return Visible({s.Exercise->ExerHolderContent, s.Exercise->ExerHolderAnswer,
                    s.Exercise->ExerHolderListAndRead, s.Exercise->ExerHolderVietnamese});
  }
};

using Names = std::vector<std::string>;

TEST_F(LessonScreenTest, SectionsOpenInTheirOrderAndOneSectionShowsNoTab) {
  const struct {
    std::int32_t lesson;
    Names visible;
    const char* down;
    std::vector<std::int32_t> tasks;
    std::int32_t opened;
  } cases[] = {
      // Lesson before every other; the first lesson part's list, in text order.
      {1,
       {"btnLesson", "btnVocabulary", "btnGrammar", "btnTesting", "btnRelax", "btnTestingListen"},
       "btnLesson",
       {12, 13, 14, 15},
       12},
      // RELAX alone: its tab is opened and hidden, its tasks shown.
      {2, {}, "btnRelax", {2, 3}, 2},
      // Testing comes before grammar; one test needs no list.
      {3, {"btnGrammar", "btnTesting"}, "btnTesting", {11, 12, 13}, 11},
      // Numbers outside the table are left out.
      {4, {}, "btnLesson", {1, 2}, 1},
  };
  for (const auto& c : cases) {
    TPFuncsFrm& screen = Open(c.lesson);
    EXPECT_EQ(screen.Lesson(), c.lesson);
    Names visible;
    std::string down;
    for (TDexButton* section : screen.Sections->Order()) {
      if (section->Visible()) visible.push_back(section->Name());
      if (section->Downed()) down = section->Name();
    }
    std::sort(visible.begin(), visible.end());
    Names expected = c.visible;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visible, expected) << c.lesson;
    EXPECT_EQ(down, c.down) << c.lesson;
    EXPECT_EQ(VisibleTasks(screen), c.tasks) << c.lesson;
    EXPECT_EQ(screen.LoadedExercise, c.opened) << c.lesson;
    Save("lesson-" + std::to_string(c.lesson));
  }
  TPFuncsFrm& screen = Open(3);
  EXPECT_FALSE(screen.TestTitles->Panel->Visible());
  EXPECT_FALSE(screen.ImgPanGrammar->Visible());
  EXPECT_EQ(screen.TestTitles->List->Count(), 1);
  // A record beyond the table opens nothing: the screen shown stays.
  MainFrm->OpenUnit(9);
  Pump();
  EXPECT_EQ(MainFrm->CurrentChild, &screen);
  EXPECT_EQ(screen.Lesson(), 3);
}

TEST_F(LessonScreenTest, ListeningTestsTakeTheVocabularyPlaceWhenThereIsNoVocabulary) {
  TPFuncsFrm& screen = Open(5);
  EXPECT_TRUE(screen.Sections->btnTestingListen->Visible());
  EXPECT_EQ(screen.Sections->btnTestingListen->Left(), screen.Sections->btnVocabulary->Left());
  EXPECT_TRUE(screen.Sections->btnTesting->Downed());
  TPFuncsFrm& full = Open(1);
  EXPECT_EQ(full.Sections->btnTestingListen->Left(), 647);
}

TEST_F(LessonScreenTest, TaskButtonsFollowTheirList) {
  TPFuncsFrm& screen = Open(1);
  // Twelve numbers show the first ten.
  Press(screen.Sections->btnSpeak);
  EXPECT_EQ(VisibleTasks(screen), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(screen.Tasks->Buttons[0]->Downed());
  EXPECT_FALSE(screen.Tasks->Buttons[0]->Enabled());
  EXPECT_TRUE(screen.Sections->btnSpeak->Downed());
  EXPECT_FALSE(screen.Sections->btnGettingStarted->Downed());
  Save("speak-ten-tasks");
  // One exercise: no button, the exercise open.
  Press(screen.Sections->btnListenAndRead);
  EXPECT_TRUE(screen.Tasks->panTaskButtons->Visible());
  EXPECT_TRUE(VisibleTasks(screen).empty());
  EXPECT_EQ(screen.LoadedExercise, kChecked2);
  EXPECT_TRUE(screen.Exercise->panExerHolder->Visible());
}

// Every page of the sample course's first unit fits the view it opens in:
// no scroll bar for a few pixels.
TEST_F(LessonScreenTest, TheSampleCoursesPagesFitTheirView) {
  TPFuncsFrm& screen = Open(1);
  for (TDexButton* part : screen.Sections->Parts()) {
    if (!part->Visible()) continue;
    Press(part);
    const TExerciseHolder& holder = *screen.Exercise->ExerHolderContent;
    if (!holder.Visible()) continue;
    const TAdvScrollbar* bar = holder.ContentScrollbar();
    EXPECT_FALSE(bar != nullptr && bar->Visible()) << part->Name();
    if (const TExerControl* exercise = holder.Exercise()) {
      const TAdvScrollbar* own = exercise->Scrollbar();
      EXPECT_FALSE(own != nullptr && own->Visible()) << part->Name();
    }
  }
}

TEST_F(LessonScreenTest, GrammarListsTitlesOpensTheTextAndKeepsASingleTaskButton) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnGrammar);
  ASSERT_EQ(screen.GrammarTitles->List->Count(), 2);
  EXPECT_EQ(std::u16string(screen.GrammarTitles->List->Strings(0)), u"Ngữ pháp 1");
  EXPECT_EQ(screen.GrammarTitles->List->Indent(), 15);
  EXPECT_TRUE(screen.ImgPanGrammar->Visible());
  // Item 1 has a text: shown, its one task keeps its button and waits.
  EXPECT_TRUE(screen.Grammar->panGrammarDetail->Visible());
  EXPECT_NE(screen.Grammar->DibHotrackGrammar->Picture(), nullptr);
  EXPECT_TRUE(screen.Grammar->btnGrammarVanBan->Visible());
  EXPECT_TRUE(screen.Grammar->btnGrammarVanBan->Downed());
  // The toggle stands beside the tabs, never over one of them.
  const RECT toggle = screen.Grammar->btnGrammarVanBan->BoundsRect();
  for (TDexButton* tab : screen.Sections->Order()) {
    RECT tabRect = tab->BoundsRect(), common{};
    EXPECT_FALSE(IntersectRect(&common, &tabRect, &toggle)) << tab->Name();
  }
  EXPECT_EQ(VisibleTasks(screen), (std::vector<std::int32_t>{9}));
  EXPECT_FALSE(screen.Exercise->panExerHolder->Visible());
  Save("grammar-text");
  Press(screen.Tasks->Buttons[0]);
  EXPECT_EQ(screen.LoadedExercise, 9);
  EXPECT_FALSE(screen.Grammar->panGrammarDetail->Visible());
  EXPECT_FALSE(screen.Grammar->btnGrammarVanBan->Downed());
  Press(screen.Grammar->btnGrammarVanBan);
  EXPECT_TRUE(screen.Grammar->panGrammarDetail->Visible());
  EXPECT_FALSE(screen.Tasks->Buttons[0]->Downed());
  // Item 2 has no text: its first task opens at once.
  screen.GrammarTitles->List->SetItemIndex(1);
  EXPECT_FALSE(screen.Grammar->btnGrammarVanBan->Visible());
  EXPECT_EQ(VisibleTasks(screen), (std::vector<std::int32_t>{10, 11}));
  EXPECT_EQ(screen.LoadedExercise, 10);
  // More than nine entries indent the list for two-digit numbers.
  TPFuncsFrm& many = Open(3);
  Press(many.Sections->btnGrammar);
  EXPECT_EQ(many.GrammarTitles->List->Count(), 11);
  EXPECT_EQ(many.GrammarTitles->List->Indent(), 25);
  Save("grammar-eleven");
}

TEST_F(LessonScreenTest, TestListsOpenTheSelectedTestsTasks) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnTesting);
  EXPECT_TRUE(screen.TestTitles->Panel->Visible());
  EXPECT_TRUE(screen.ImgPanGrammar->Visible());
  EXPECT_EQ(screen.TestTitles->List->Count(), 2);
  EXPECT_EQ(VisibleTasks(screen), (std::vector<std::int32_t>{1, 2}));
  screen.TestTitles->List->SetItemIndex(1);
  // One task: opened without a button.
  EXPECT_TRUE(VisibleTasks(screen).empty());
  EXPECT_EQ(screen.LoadedExercise, 2);
  Save("testing");
  Press(screen.Sections->btnTestingListen);
  EXPECT_FALSE(screen.TestTitles->Panel->Visible());
  EXPECT_EQ(VisibleTasks(screen), (std::vector<std::int32_t>{14, 15}));
  EXPECT_FALSE(screen.Sections->btnTesting->Downed());
  EXPECT_TRUE(screen.Sections->btnTestingListen->Downed());
  EXPECT_FALSE(screen.Sections->btnTestingListen->Enabled());
}

TEST_F(LessonScreenTest, SameTaskKeepsTypedAnswersAnotherReloadsEveryPage) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);  // tasks 1 and 2
  ASSERT_EQ(screen.LoadedExercise, kChecked20);
  Field(screen, 0).SetTextW(u"typed");
  TControl* pages[] = {screen.Exercise->ExerHolderAnswer->Content(),
                       screen.Exercise->ExerHolderListAndRead->Content(),
                       screen.Exercise->ExerHolderVietnamese->Content()};
  Press(screen.Tasks->Buttons[0]);
  EXPECT_EQ(Field(screen, 0).TextW(), u"typed");
  EXPECT_EQ(screen.Exercise->ExerHolderAnswer->Content(), pages[0]);
  Press(screen.Tasks->Buttons[1]);
  EXPECT_EQ(screen.LoadedExercise, kPicture);
  EXPECT_EQ(screen.Exercise->ExerHolderContent->Kind(), EXH_KIND_PICTUREPAGE);
  Press(screen.Tasks->Buttons[0]);
  EXPECT_EQ(Field(screen, 0).TextW(), u"");
  const TControl* reloaded[] = {screen.Exercise->ExerHolderAnswer->Content(),
                                screen.Exercise->ExerHolderListAndRead->Content(),
                                screen.Exercise->ExerHolderVietnamese->Content()};
  for (int i = 0; i < 3; ++i) EXPECT_NE(reloaded[i], nullptr);
  EXPECT_EQ(screen.Exercise->ExerHolderContent->Kind(), EXH_KIND_DEXFILLING);
}

TEST_F(LessonScreenTest, CheckHidesTheAnswerOnlyForFullMarksAndRedoComesBack) {
  const struct {
    int right;
    bool answerShown;
    const char* mark;
  } cases[] = {{20, false, "10"}, {19, true, "9.5"}};
  for (const auto& c : cases) {
    TPFuncsFrm& screen = Open(1);
    Press(screen.Sections->btnListen);
    EXPECT_EQ(ExerciseButtons(screen), (Names{"btnNgheVaDoc", "btnVietnamese", "btnCheck"}));
    for (int i = 0; i < 20; ++i) Field(screen, std::size_t(i)).SetTextW(i < c.right ? u"word" : u"wrong");
    marks.clear();
    Press(screen.Exercise->btnCheck);
    EXPECT_EQ(marks, std::vector<std::string>{c.mark});
    EXPECT_DOUBLE_EQ(screen.Exercise->ExerHolderContent->LastScore(), c.right / 2.0);
    EXPECT_FALSE(screen.Exercise->btnCheck->Visible());
    EXPECT_TRUE(screen.Exercise->btnRedo->Visible());
    EXPECT_EQ(screen.Exercise->btnAnswer->Visible(), c.answerShown) << c.right;
    Save("checked-" + std::to_string(c.right));
    Press(screen.Exercise->btnRedo);
    EXPECT_TRUE(screen.Exercise->btnCheck->Visible());
    EXPECT_FALSE(screen.Exercise->btnAnswer->Visible());
    EXPECT_FALSE(screen.Exercise->btnRedo->Visible());
    EXPECT_EQ(Field(screen, 0).TextW(), u"");
  }
}

TEST_F(LessonScreenTest, EveryKeyTypedIntoABusyProgramComesOnce) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);
  TExerciseEdit& field = Field(screen, 0);
  field.SetFocus();
  TypeWhileIdle(u"Vie65t d9i d9a9");
  EXPECT_EQ(field.TextW(), u"Việt đi đä");
}

TEST_F(LessonScreenTest, PageTogglesSwapWithTheirPartners) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);
  for (int i = 0; i < 19; ++i) Field(screen, std::size_t(i)).SetTextW(u"word");
  const struct {
    TDexButton* press;
    Names pages;
    Names buttons;
  } steps[] = {
      {screen.Exercise->btnNgheVaDoc, {"ExerHolderListAndRead"}, {"btnChiNghe", "btnVietnamese", "btnCheck"}},
      {screen.Exercise->btnVietnamese, {"ExerHolderVietnamese"}, {"btnNgheVaDoc", "btnEnglish", "btnCheck"}},
      {screen.Exercise->btnEnglish, {"ExerHolderContent"}, {"btnNgheVaDoc", "btnVietnamese", "btnCheck"}},
      {screen.Exercise->btnNgheVaDoc, {"ExerHolderListAndRead"}, {"btnChiNghe", "btnVietnamese", "btnCheck"}},
      // Checking brings the exercise back.
      {screen.Exercise->btnCheck,
       {"ExerHolderContent"},
       {"btnNgheVaDoc", "btnVietnamese", "btnAnswer", "btnRedo"}},
      {screen.Exercise->btnVietnamese,
       {"ExerHolderVietnamese"},
       {"btnNgheVaDoc", "btnEnglish", "btnAnswer", "btnRedo"}},
      // A checkable exercise shows its answers in place.
      {screen.Exercise->btnAnswer, {"ExerHolderContent"}, {"btnNgheVaDoc", "btnVietnamese", "btnRedo"}},
  };
  for (const auto& step : steps) {
    Press(step.press);
    EXPECT_EQ(Pages(screen), step.pages) << step.press->Name();
    EXPECT_EQ(ExerciseButtons(screen), step.buttons) << step.press->Name();
  }
  EXPECT_EQ(Field(screen, 19).TextW(), u"word");
  Save("answers-shown");
  // A picture page's answer is a page of its own, and the question brings the exercise back.
  Press(screen.Tasks->Buttons[1]);
  EXPECT_EQ(ExerciseButtons(screen), (Names{"btnAnswer"}));
  Press(screen.Exercise->btnAnswer);
  EXPECT_EQ(Pages(screen), (Names{"ExerHolderAnswer"}));
  EXPECT_EQ(ExerciseButtons(screen), (Names{"btnQuestion"}));
  Press(screen.Exercise->btnQuestion);
  EXPECT_EQ(Pages(screen), (Names{"ExerHolderContent"}));
  EXPECT_EQ(ExerciseButtons(screen), (Names{"btnAnswer"}));
}

TEST_F(LessonScreenTest, RecordingPlaysOverPausedMusicMovesItsBarAndResetsAtTheEnd) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);
  ASSERT_TRUE(screen.Recording->panSound->Visible());
  ASSERT_EQ(MainFrm->Media->Mode(), mpPlaying);
  EXPECT_EQ(screen.Recording->scrSound->Max(), 1000);
  EXPECT_FALSE(screen.Recording->btnStop->Enabled());
  Save("recording");
  Press(screen.Recording->btnPlay);
  EXPECT_EQ(screen.Recording->Media->Mode(), mpPlaying);
  EXPECT_EQ(MainFrm->Media->Mode(), mpPaused);
  EXPECT_TRUE(screen.Recording->btnPause->Visible());
  EXPECT_FALSE(screen.Recording->btnPlay->Visible());
  EXPECT_TRUE(screen.Recording->btnStop->Enabled());
  EXPECT_TRUE(screen.Recording->TimerMedia->Enabled());
  EXPECT_EQ(screen.Recording->TimerMedia->Interval(), 100u);
  for (int step = 0; step < 4; ++step) {
    vxheadless::AdvanceTime(100);
    Pump();
  }
  EXPECT_GE(screen.Recording->scrSound->Position(), 300);
  EXPECT_LE(screen.Recording->scrSound->Position(), 500);
  // Seeking while playing goes on playing from there.
  screen.Recording->scrSound->OnChange(screen.Recording->scrSound, 700);
  EXPECT_EQ(screen.Recording->Media->Mode(), mpPlaying);
  EXPECT_GE(screen.Recording->Media->Position(), 700);
  EXPECT_EQ(MainFrm->Media->Mode(), mpPaused);
  // Pause, then play to the end.
  Press(screen.Recording->btnPause);
  EXPECT_EQ(screen.Recording->Media->Mode(), mpPaused);
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying);
  EXPECT_FALSE(screen.Recording->TimerMedia->Enabled());
  Press(screen.Recording->btnPlay);
  vxheadless::AdvanceTime(600);
  // The player's end is reported by its own thread.
  PumpUntil([&] { return screen.Recording->btnPlay->Visible(); });
  EXPECT_NE(screen.Recording->Media->Mode(), mpPlaying);
  EXPECT_TRUE(screen.Recording->btnPlay->Visible());
  EXPECT_FALSE(screen.Recording->btnPause->Visible());
  EXPECT_FALSE(screen.Recording->btnStop->Enabled());
  EXPECT_EQ(screen.Recording->scrSound->Position(), 0);
  EXPECT_FALSE(screen.Recording->TimerMedia->Enabled());
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying);
  // Another task stops the recording.
  Press(screen.Recording->btnPlay);
  Press(screen.Tasks->Buttons[1]);
  EXPECT_NE(screen.Recording->Media->Mode(), mpPlaying);
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying);
}

// The mark is spoken alone: checking stops the exercise's recording first,
// as its Stop button does.
TEST_F(LessonScreenTest, CheckStopsThePlayingRecordingBeforeTheMarkIsSpoken) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);
  TRecordingBar& bar = *screen.Recording;
  Press(bar.btnPlay);
  vxheadless::AdvanceTime(300);
  Pump();
  ASSERT_EQ(bar.Media->Mode(), mpPlaying);
  std::vector<TMPModes> whileMarked;
  Application->OnIdle = [&, closeMark = Application->OnIdle](TPersistent* sender) {
    if (dynamic_cast<TPMarkFrm*>(Screen->ActiveForm()) != nullptr) whileMarked.push_back(bar.Media->Mode());
    closeMark(sender);
  };
  Press(screen.Exercise->btnCheck);
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_FALSE(whileMarked.empty());
  EXPECT_NE(whileMarked.front(), mpPlaying);
  EXPECT_TRUE(bar.btnPlay->Visible());
  EXPECT_FALSE(bar.btnPause->Visible());
  EXPECT_EQ(MainFrm->Media->Mode(), mpPlaying) << "the music goes on";
}

// The pointer stays where the pupil clicked Play: Pause shows there, and
// when the recording ends on its own, Play again; one click there plays.
TEST_F(LessonScreenTest, PlayAfterTheRecordingEndedTakesTheFirstClickWhereThePointerStayed) {
  TPFuncsFrm& screen = Open(1);
  Press(screen.Sections->btnListen);
  TRecordingBar& bar = *screen.Recording;
  const POINT spot = bar.btnPlay->ClientToScreen({bar.btnPlay->Width() / 2, bar.btnPlay->Height() / 2});
  vxheadless::MoveMouse(spot);
  Pump();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    vxheadless::Click(spot);
    Pump();
    ASSERT_TRUE(bar.btnPause->Visible());
    ASSERT_EQ(bar.Media->Mode(), mpPlaying);
    vxheadless::AdvanceTime(1100);
    PumpUntil([&] { return bar.btnPlay->Visible(); });
    ASSERT_TRUE(bar.btnPlay->Visible());
  }
}

TEST_F(LessonScreenTest, MissingBrokenOrForeignRecordsLeaveEmptyPagesAndNoRecording) {
  const struct {
    std::int32_t record;
    bool sound;
    BYTE kind;
    bool content;
    bool check;  // a checkable record with an exercise block
  } cases[] = {
      {kChecked20, true, EXH_KIND_DEXFILLING, true, true},
      {kContentCount + 1, false, EXH_KIND_PICTUREPAGE, false, false},
      {0, false, EXH_KIND_PICTUREPAGE, false, false},
      {kNoContent, true, EXH_KIND_DEXFILLING, false, false},
      {kChecked2, false, EXH_KIND_DEXFILLING, true, true},
      {kClimbing, false, EXH_KIND_PICTUREPAGE, true, false},
      {kFolder, false, EXH_KIND_PICTUREPAGE, true, false},
      {kGarbage, true, EXH_KIND_DEXFILLING, false, false},
      {kTruncated, false, EXH_KIND_DEXFILLING, false, true},
  };
  TPFuncsFrm& screen = Open(1);
  for (const auto& c : cases) {
    // Each record follows a full exercise, so nothing of it may stay.
    screen.LoadExercise(kChecked20);
    screen.LoadExercise(c.record);
    EXPECT_EQ(screen.LoadedExercise, c.record);
    EXPECT_EQ(screen.Recording->panSound->Visible(), c.sound) << c.record;
    EXPECT_EQ(screen.Exercise->ExerHolderContent->Kind(), c.kind) << c.record;
    const bool filled =
        c.kind == EXH_KIND_DEXFILLING
            ? !Exercise(screen).Items().empty()
            : dynamic_cast<TDibHotrack&>(*screen.Exercise->ExerHolderContent->Content()).Picture() != nullptr;
    EXPECT_EQ(filled, c.content) << c.record;
    EXPECT_EQ(screen.Exercise->btnCheck->Visible(), c.check) << c.record;
    for (TDexButton* page : {screen.Exercise->btnNgheVaDoc, screen.Exercise->btnVietnamese})
      EXPECT_EQ(page->Visible(), c.record == kChecked20) << c.record;
    // Playing a recording that cannot be opened does nothing.
    if (c.sound) Press(screen.Recording->btnPlay);
    Press(screen.Recording->btnStop);
  }
}

// An exercise block or a grammar text that is no zlib stream is named in
// the message for a table that cannot be read, once for all the pages of
// the record, when the reading is done (the message's loop must not free a
// screen that the reading's own message closed); a record without its
// block, or whose stream holds a broken exercise, leaves its pages empty
// without a message.
TEST_F(LessonScreenTest, ADamagedPageBlockIsNamedOnce) {
  const struct {
    std::int32_t record;
    bool named;
  } cases[] = {{kGarbage, true}, {kTruncated, false}, {kNoContent, false}, {kContentCount + 1, false}};
  TPFuncsFrm& screen = Open(1);
  const std::string path = (folder / "Data").string() + "/Content.odf";
  for (const auto& c : cases) {
    screen.LoadExercise(kChecked20);
    vxheadless::ClearShownMessageBoxes();
    screen.LoadExercise(c.record);
    EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty()) << c.record;
    Pump();
    const auto& boxes = vxheadless::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), c.named ? 1u : 0u) << c.record;
    if (c.named) {
      EXPECT_EQ(boxes[0].text, testing::UnreadableTableMessage(path));
    }
  }
  // The table opens again for the next exercise.
  screen.LoadExercise(kChecked2);
  EXPECT_EQ(Exercise(screen).Items().size(), 2u);
  // A damaged grammar text names its table the same way.
  vxheadless::ClearShownMessageBoxes();
  Open(6);
  const auto& boxes = vxheadless::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, testing::UnreadableTableMessage((folder / "Data").string() + "/Grammar.odf"));
}

// The sample course as the content builder makes it.
class SampleCourseTest : public testing::MainWindowTest {
 protected:
  TPFuncsFrm& Open(std::int32_t lesson) {
    MainFrm->CurrentChild->Close();
    Pump();
    MainFrm->OpenUnit(lesson);
    Pump();
    return *static_cast<TPFuncsFrm*>(MainFrm->CurrentChild);
  }
};

// Each word of a vocabulary list keeps a gap before its loudspeaker, the
// longest as well ("environment" in Review 1's glossary), as the screen
// shows it.
TEST_F(SampleCourseTest, EveryWordKeepsAGapBeforeItsLoudspeaker) {
  Start();
  TPFuncsFrm& review = Open(11);
  const TUAdvListControl& list = *review.Vocabulary->lstVoc;
  ASSERT_TRUE(list.Visible());
  ASSERT_EQ(list.Count(), 10);
  Pump();
  const Surface& shown = *vxheadless::WindowPixels(MainFrm->Handle());
  const POINT origin = MainFrm->ScreenToClient(list.ClientToScreen({0, 0}));
  const auto pixel = [&](int x, int y) {
    return shown.pixels[std::size_t((origin.y + y) * shown.width + origin.x + x)];
  };
  // The loudspeaker's red (200, 60, 40), which the words' red (192, 0, 0) is not.
  const auto loudspeaker = [](std::uint32_t c) {
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    return std::abs(r - 200) < 8 && std::abs(g - 60) < 8 && std::abs(b - 40) < 8;
  };
  for (int item = 0; item < list.Count(); ++item) {
    const RECT row = list.ItemRect(item);
    // The loudspeaker's first column, then the word's last column before it.
    int speaker = -1, word = -1;
    for (int x = 0; x < list.ClientWidth() && speaker < 0; ++x)
      for (int y = row.top + 1; y < row.bottom - 1 && speaker < 0; ++y)
        if (loudspeaker(pixel(x, y))) speaker = x;
    ASSERT_GT(speaker, 0) << item;
    for (int x = 0; x < speaker; ++x)
      for (int y = row.top + 1; y < row.bottom - 1; ++y)
        if (pixel(x, y) != pixel(0, y)) word = x;
    ASSERT_GT(word, 0) << item;
    EXPECT_GE(speaker - word - 1, 8) << "item " << item << ": the word ends at " << word
                                     << ", its loudspeaker begins at " << speaker;
  }
}

TEST_F(SampleCourseTest, UnitsOpenTheirFirstSectionWithItsTasks) {
  Start();
  const struct {
    std::int32_t lesson;
    const char* down;
    bool tabShown;
    std::size_t taskButtons;
    bool opens;
    const char* state;
  } cases[] = {
      // One exercise per lesson part: opened without a task button.
      {1, "btnLesson", true, 0, true, "sample-unit-1"},
      // Relaxation alone: no tab, its task open.
      {10, "btnRelax", false, 0, true, "sample-unit-10"},
      // Vocabulary before tests and grammar.
      {11, "btnVocabulary", true, 0, false, "sample-review-1"},
      // One test: no list, its three tasks.
      {12, "btnTesting", false, 3, true, "sample-test-yourself"},
  };
  for (const auto& c : cases) {
    TPFuncsFrm& screen = Open(c.lesson);
    TDexButton* down = nullptr;
    for (TDexButton* section : screen.Sections->Order())
      if (section->Downed()) down = section;
    ASSERT_NE(down, nullptr) << c.lesson;
    EXPECT_EQ(down->Name(), c.down) << c.lesson;
    EXPECT_EQ(down->Visible(), c.tabShown) << c.lesson;
    const auto shown = std::count_if(screen.Tasks->Buttons.begin(), screen.Tasks->Buttons.end(),
                                     [](TDexButton* task) { return task->Visible(); });
    EXPECT_EQ(std::size_t(shown), c.taskButtons) << c.lesson;
    EXPECT_EQ(screen.LoadedExercise > 0, c.opens) << c.lesson;
    EXPECT_EQ(screen.Exercise->panExerHolder->Visible(), c.opens) << c.lesson;
    Pump();
    std::filesystem::create_directories(VX_WALK_OUTPUT);
    EXPECT_TRUE(
        vxheadless::SaveWindowPng(MainFrm->Handle(), std::string(VX_WALK_OUTPUT) + "/" + c.state + ".png"));
  }
  TPFuncsFrm& review = Open(11);
  // Twelve tasks in the first test give ten buttons.
  Press(review.Sections->btnTesting);
  EXPECT_TRUE(review.TestTitles->Panel->Visible());
  EXPECT_EQ(std::count_if(review.Tasks->Buttons.begin(), review.Tasks->Buttons.end(),
                          [](TDexButton* task) { return task->Visible(); }),
            10);
  // "1, 2 3;4, ..." names ten grammar records: the list is set in for two digits.
  EXPECT_EQ(review.Lists.Grammar, (TRecordList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  Press(review.Sections->btnGrammar);
  Pump();
  EXPECT_TRUE(vxheadless::SaveWindowPng(MainFrm->Handle(),
                                        std::string(VX_WALK_OUTPUT) + "/sample-review-1-grammar.png"));
  EXPECT_EQ(review.GrammarTitles->List->Count(), 10);
  EXPECT_EQ(review.GrammarTitles->List->Indent(), 25);
  EXPECT_LE(review.GrammarTitles->List->TotalHeight(), review.GrammarTitles->List->ClientHeight())
      << "every title shows whole";
  EXPECT_FALSE(review.TestTitles->Panel->Visible());
  EXPECT_EQ(MainFrm->CurrentChild, &review);
}

}  // namespace
}  // namespace lessons
