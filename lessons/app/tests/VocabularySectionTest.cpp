// The vocabulary section on a bare form over a scratch Data folder: the
// item texts and data of both lists, the words they speak, the part
// buttons, and the two games with their meaning panels, watched through a
// recording sub-class of the real player window.
#include "lessons/app/vocabulary/VocabularySection.h"

#include "lessons/app/dialogs/WordChooser.h"
#include "lessons/app/tests/VocabularyFixture.h"
#include "lessons/app/vocabulary/VocabularyItems.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/PlayerRecorder.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace lessons {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace vocabulary_section {

// The player's commands the games send.
constexpr UINT kRun = WM_USER + 4, kLoadScene = WM_USER + 17, kUserEvent = WM_USER + 25,
               kRedraw = WM_USER + 29, kFindExternal = WM_USER + 57, kSetData = WM_USER + 74;

// The memo blocks are read whole, so a wave's bytes lead its block.
struct SoundCall {
  std::string Bytes;  // empty for the stop call
  HWND Window;
  bool operator==(const SoundCall& other) const {
    return Bytes.starts_with(other.Bytes) && (Bytes.empty() == other.Bytes.empty()) && Window == other.Window;
  }
};
void PrintTo(const SoundCall& call, std::ostream* out) {
  *out << "\"" << call.Bytes.c_str() << "\" " << call.Window;
}

class VocabularySectionTest : public testing::VocabularyDataTest {
 protected:
  void SetUp() override {
    VocabularyDataTest::SetUp();
    const RECT meaning{100, 200, 350, 280};
    WriteGameScene("VocGame1.dad", &meaning);
    WriteGameScene("VocGame2.dad", nullptr);
    form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 800, 520);
    form->Show();
  }
  void TearDown() override {
    delete form;
    VocabularyDataTest::TearDown();
  }
  TVocabularySection& Make(std::vector<std::int32_t> words, std::vector<std::int32_t> wordForms = {1, 2, 3}) {
    section = new TVocabularySection(form, std::move(words), std::move(wordForms));
    section->PlayWordSound = [this](HGLOBAL block, HWND window) {
      const std::vector<BYTE> bytes = block != 0 ? testing::BlockBytes(block) : std::vector<BYTE>{};
      sounds.push_back({std::string(bytes.begin(), bytes.end()), window});
      return BOOL(block != 0);
    };
    Pump();
    return *section;
  }
  void ClickItem(TUAdvListControl& list, int index) {
    const RECT rect = list.ItemRect(index);
    const POINT point = list.ClientToScreen({(rect.left + rect.right) / 2, rect.top + 4});
    vxheadless::MoveMouse(point);
    Pump();
    vxheadless::Click(point);
    Pump();
  }
  static void SendUserEvent(vxhosts::TDibanWindow& player, std::int32_t para1) {
    BYTE record[12] = {};
    le::Put32(record + 4, std::uint32_t(para1));
    SendMessageW(player.Handle(), kUserEvent, 0, LPARAM(record));
  }
  // The two numbers of the last word the scene was told.
  static std::pair<WPARAM, LPARAM> LastData(const PlayerRecorder& recorder) {
    const auto sent = recorder.Between(kSetData, kSetData);
    return sent.empty() ? std::pair<WPARAM, LPARAM>{0, 0} : std::pair{sent.back().WParam, sent.back().LParam};
  }

  TForm* form = nullptr;
  TVocabularySection* section = nullptr;
  std::vector<SoundCall> sounds;
};

struct ItemCase {
  std::u16string Text;
  std::int32_t Data;
};

std::vector<ItemCase> ItemsOf(const TUAdvListControl& list) {
  std::vector<ItemCase> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back({list.Strings(i), list.ItemData(i)});
  return items;
}

bool operator==(const ItemCase& a, const ItemCase& b) { return a.Text == b.Text && a.Data == b.Data; }
void PrintTo(const ItemCase& item, std::ostream* out) {
  *out << ::testing::PrintToString(item.Text) << " " << item.Data;
}

// Three blanks before a word, TABs between the columns, four blanks
// before a word form, " + " before a derived one; the data of a word form
// without sound is lifted by 100000. Records outside the table are left out.
TEST_F(VocabularySectionTest, ItemTextsAndDataOfBothLists) {
  TVocabularySection& vocabulary = Make({2, 9, 1}, {1, 0, 2, 3, 4});
  vocabulary.ShowSection(true);
  EXPECT_TRUE(vocabulary.btnWordForm->Downed());
  EXPECT_EQ(ItemsOf(*vocabulary.lstWordForm),
            (std::vector<ItemCase>{
                {u"ENVIRONMENT\t\t   \t   \t   ", 0},
                {u"    pollute\t\tv\t/p\u0259\u02C8lu\u02D0t/\tlàm ô nhiễm", 2},
                {u" + pollution\t\tn\t/p\u0259\u02C8lu\u02D0\u0283n/\tsự ô nhiễm", 3 + WORDFORM_NO_SOUND},
            }));
  vocabulary.ShowVocabularyPart(vocabulary.btnGlossary);
  EXPECT_EQ(ItemsOf(*vocabulary.lstVoc), (std::vector<ItemCase>{
                                             {u"   café\t\t  adj \t/\u02C8kæfe\u026A/\tquán cà phê", 2},
                                             {u"   book\t\tn\t/b\u028Ak/\tquyển sách", 1},
                                         }));
  // Columns grow to the widest text measured, plus 12.
  for (int column = 0; column < 4; ++column) EXPECT_GE(vocabulary.VocColumns()[column], 12) << column;
  EXPECT_GT(vocabulary.VocColumns()[0], vocabulary.VocColumns()[1]);
}

struct SpeakCase {
  bool Glossary;
  int Item;
  const char* Sound;  // null: only the stop call
};

// A click stops the current sound, then speaks the word's wave memo to
// the main window; headings and words without sound only stop.
TEST_F(VocabularySectionTest, AClickStopsTheSoundAndSpeaksTheWord) {
  TVocabularySection& vocabulary = Make({1, 2, 3}, {1, 2, 3});
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGlossary);
  vocabulary.ShowVocabularyPart(vocabulary.btnWordForm);
  const SpeakCase cases[] = {
      {false, 0, nullptr}, {false, 1, "wave of pollute"}, {false, 2, nullptr}, {true, 0, "wave of book"},
      {true, 1, nullptr},  {true, 2, "wave of run"},
  };
  for (const SpeakCase& c : cases) {
    vocabulary.ShowVocabularyPart(c.Glossary ? vocabulary.btnGlossary : vocabulary.btnWordForm);
    Pump();
    sounds.clear();
    ClickItem(c.Glossary ? *vocabulary.lstVoc : *vocabulary.lstWordForm, c.Item);
    std::vector<SoundCall> expected{{{}, 0}};
    if (c.Sound != nullptr) expected.push_back({c.Sound, 0});
    EXPECT_EQ(sounds, expected) << c.Glossary << " " << c.Item;
  }
}

TEST_F(VocabularySectionTest, PartButtonsShowTheirPanels) {
  TVocabularySection& vocabulary = Make({1, 2, 3}, {});
  vocabulary.ShowSection(true);
  EXPECT_FALSE(vocabulary.btnWordForm->Visible());
  EXPECT_TRUE(vocabulary.btnGlossary->Downed());
  EXPECT_FALSE(vocabulary.btnGlossary->Enabled());
  const struct {
    TDexButton* Button;
    TAdvPanel* Panel;
    bool ChooseWords;
  } parts[] = {
      {vocabulary.btnGame1, vocabulary.panVocGame1, true},
      {vocabulary.btnGame2, vocabulary.panVocGame2, true},
      {vocabulary.btnGlossary, vocabulary.panVocList, false},
  };
  int stops = 0;
  vocabulary.OnStopMedia = [&](TPersistent*) { ++stops; };
  for (const auto& part : parts) {
    vocabulary.ShowVocabularyPart(part.Button);
    for (TAdvPanel* panel : {vocabulary.panVocGame1, vocabulary.panVocGame2, vocabulary.panVocList})
      EXPECT_EQ(panel->Visible(), panel == part.Panel);
    EXPECT_EQ(vocabulary.btnChooseWords->Visible(), part.ChooseWords);
  }
  EXPECT_EQ(stops, 3);
  vocabulary.ShowSection(false);
  EXPECT_FALSE(vocabulary.panVocButtons->Visible());
  EXPECT_FALSE(vocabulary.btnChooseWords->Visible());
  EXPECT_FALSE(vocabulary.DibbanVocGame1->Running());
}

// Stop, load, draw once, run; the meaning panel takes object 1000's place;
// the scene is told max(count, 10) and the record.
TEST_F(VocabularySectionTest, AGameStartsItsSceneAndTellsItTheWord) {
  TVocabularySection& vocabulary = Make({1, 2, 3});
  vocabulary.DibbanVocGame1->HandleNeeded();
  PlayerRecorder recorder(vocabulary.DibbanVocGame1->Handle());
  RandSeed = 7;
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGame1);
  std::vector<UINT> order;
  for (const auto& entry : recorder.Between(kRun, kSetData))
    if (entry.Message == kRun || entry.Message == kLoadScene || entry.Message == kRedraw ||
        entry.Message == kFindExternal || entry.Message == kSetData)
      order.push_back(entry.Message);
  EXPECT_EQ(order, (std::vector<UINT>{kRun, kLoadScene, kRedraw, kRun, kFindExternal, kSetData}));
  EXPECT_TRUE(vocabulary.DibbanVocGame1->Running());
  const TAdvPanel& panel = *vocabulary.panMeaningVocGame1;
  EXPECT_EQ((std::vector<int>{panel.Left(), panel.Top(), panel.Width(), panel.Height()}),
            (std::vector<int>{100, 200, 250, 80}));
  EXPECT_TRUE(panel.Visible());
  // The seed fixes the order; the index runs on from 0 to 1.
  EXPECT_EQ(vocabulary.GameWords(), (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(vocabulary.GameWordIndex(), 1);
  EXPECT_EQ(LastData(recorder), (std::pair<WPARAM, LPARAM>{10, 2}));
  // The kind without its blanks, in brackets.
  EXPECT_EQ(vocabulary.lblVocGame1Kind->Caption(), "(adj)");
  EXPECT_EQ(vocabulary.lblVocGame1Pronunc->Content(), u"/\u02C8kæfe\u026A/");
  EXPECT_EQ(vocabulary.lblVocGame1VietNamese->Content(), u"quán cà phê");
}

TEST_F(VocabularySectionTest, ASceneWithoutTheMeaningObjectLeavesThePanel) {
  TVocabularySection& vocabulary = Make({1, 2, 3});
  const TAdvPanel& panel = *vocabulary.panMeaningVocGame2;
  const std::vector<int> before{panel.Left(), panel.Top(), panel.Width(), panel.Height()};
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGame2);
  EXPECT_EQ((std::vector<int>{panel.Left(), panel.Top(), panel.Width(), panel.Height()}), before);
  EXPECT_TRUE(vocabulary.DibbanVocGame2->Running());
}

// Event 13 hides the panel; any other shows it with the next word.
TEST_F(VocabularySectionTest, UserEventsHideThePanelOrShowTheNextWord) {
  TVocabularySection& vocabulary = Make({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGame2);
  PlayerRecorder recorder(vocabulary.DibbanVocGame2->Handle());
  const struct {
    std::int32_t Para1;
    bool Shown;
    std::int32_t Index;
  } events[] = {{13, false, 1}, {0, true, 2}, {13, false, 2}, {7, true, 3}, {-13, true, 4}};
  for (const auto& event : events) {
    SendUserEvent(*vocabulary.DibbanVocGame2, event.Para1);
    EXPECT_EQ(vocabulary.panMeaningVocGame2->Visible(), event.Shown) << event.Para1;
    EXPECT_EQ(vocabulary.GameWordIndex(), event.Index) << event.Para1;
  }
  EXPECT_EQ(LastData(recorder), (std::pair<WPARAM, LPARAM>{12, 2}));
  EXPECT_EQ(vocabulary.lblVocGame2Kind->Caption(), "(adj)");
  EXPECT_EQ(vocabulary.lblVocGame2VietNamese->Content(), u"quán cà phê");
}

// One game word: the shuffle keeps it and every next word is the same.
TEST_F(VocabularySectionTest, OneGameWordRepeats) {
  TVocabularySection& vocabulary = Make({3});
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGame1);
  PlayerRecorder recorder(vocabulary.DibbanVocGame1->Handle());
  for (int i = 0; i < 3; ++i) {
    SendUserEvent(*vocabulary.DibbanVocGame1, 1);
    EXPECT_EQ(vocabulary.GameWordIndex(), 0);
    EXPECT_EQ(LastData(recorder), (std::pair<WPARAM, LPARAM>{10, 3}));
  }
  EXPECT_EQ(vocabulary.lblVocGame1Kind->Caption(), "") << "no kind, no brackets";
}

TEST_F(VocabularySectionTest, AMissingSceneLeavesTheGameEmptyAndStillShowsTheWord) {
  std::filesystem::remove(folder / "VocGame1.dad");
  TVocabularySection& vocabulary = Make({1});
  vocabulary.ShowSection(true);
  vocabulary.ShowVocabularyPart(vocabulary.btnGame1);
  EXPECT_TRUE(vocabulary.panVocGame1->Visible());
  EXPECT_EQ(vocabulary.lblVocGame1VietNamese->Content(), u"quyển sách");
}

TEST_F(VocabularySectionTest, ListsAndGameLookAsDrawn) {
  TVocabularySection& vocabulary = Make({1, 2, 3, 4});
  vocabulary.ShowSection(true);
  vocabulary.lstWordForm->SetItemIndex(1);
  vocabulary.ShowVocabularyPart(vocabulary.btnWordForm);
  vxheadless::AdvanceTime(100);
  Pump();
  ReferenceComparison result = CompareWithReference(
      *vxheadless::WindowPixels(form->Handle()), "vocabulary-word-forms", folder.string() + "/", kTextEdges);
  EXPECT_EQ(result.failure, "");
  vocabulary.ShowVocabularyPart(vocabulary.btnGlossary);
  vocabulary.lstVoc->SetItemIndex(0);
  vxheadless::AdvanceTime(100);
  Pump();
  result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()), "vocabulary-glossary",
                                folder.string() + "/", kTextEdges);
  EXPECT_EQ(result.failure, "");
  RandSeed = 3;
  vocabulary.ShowVocabularyPart(vocabulary.btnGame1);
  vxheadless::AdvanceTime(200);
  Pump();
  result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()), "vocabulary-game",
                                folder.string() + "/", kTextEdges);
  EXPECT_EQ(result.failure, "");
}

// The sample course's games: their buttons raise the events that hide the
// meaning and bring the next word; the index runs on from one game to the
// other.
TEST_F(VocabularySectionTest, TheSampleGameButtonsHideTheMeaningAndMoveOn) {
  DataFolder = std::string(VX_DATA_DIR) + "/";
  MainData->MainPath->SetPath(DataFolder);
  TVocabularySection& vocabulary = Make({1, 2, 3, 4, 5});
  vocabulary.ShowSection(true);
  const struct {
    TDexButton* Button;
    vxhosts::TDibanWindow* Player;
    TAdvPanel* Meaning;
    const char* Shot;
  } games[] = {
      {vocabulary.btnGame1, vocabulary.DibbanVocGame1, vocabulary.panMeaningVocGame1, "vocabulary-game-1"},
      {vocabulary.btnGame2, vocabulary.DibbanVocGame2, vocabulary.panMeaningVocGame2, "vocabulary-game-2"}};
  std::int32_t index = 0;
  for (const auto& game : games) {
    vocabulary.ShowVocabularyPart(game.Button);
    const auto clickScene = [&](POINT point) {
      const POINT screen = game.Player->ClientToScreen(point);
      vxheadless::MoveMouse(screen);
      vxheadless::AdvanceTime(100);
      Pump();
      vxheadless::Click(screen);
      vxheadless::AdvanceTime(100);
      Pump();
    };
    EXPECT_TRUE(game.Meaning->Visible());
    EXPECT_EQ(game.Meaning->Left(), 40);
    EXPECT_EQ(vocabulary.GameWordIndex(), ++index);
    vxheadless::AdvanceTime(200);
    Pump();
    std::filesystem::create_directories(VX_WALK_OUTPUT);
    vxheadless::SaveWindowPng(form->Handle(), std::string(VX_WALK_OUTPUT) + "/" + game.Shot + ".png");
    clickScene({150, 344});  // "hide the meaning"
    EXPECT_FALSE(game.Meaning->Visible());
    EXPECT_EQ(vocabulary.GameWordIndex(), index);
    clickScene({405, 344});  // "the next word"
    EXPECT_TRUE(game.Meaning->Visible());
    EXPECT_EQ(vocabulary.GameWordIndex(), ++index);
  }
}

struct ChooseCase {
  bool Accept;
  std::vector<std::int32_t> Words;
  std::int32_t Told;
};

// The chooser starts with the game words on the right; accepting a choice
// makes it the game words and starts the game on the screen again.
TEST_F(VocabularySectionTest, ChosenWordsRestartTheGameShown) {
  // Told: the record the scene is told after the dialog; 0 for none.
  const ChooseCase cases[] = {{false, {2, 3, 4, 1}, 0}, {true, {4}, 4}};
  for (const ChooseCase& c : cases) {
    TVocabularySection& vocabulary = Make({1, 2, 3, 4});
    vocabulary.ShowSection(true);
    RandSeed = 7;
    vocabulary.ShowVocabularyPart(vocabulary.btnGame2);
    PlayerRecorder recorder(vocabulary.DibbanVocGame2->Handle());
    std::vector<std::int32_t> right;
    auto timer = new TTimer(form);
    timer->SetInterval(100);
    timer->SetOnTimer([&, timer](TPersistent*) {
      timer->SetEnabled(false);
      auto* dialog = dynamic_cast<TPChooseWordFrm*>(Screen->ActiveForm());
      ASSERT_NE(dialog, nullptr);
      for (int i = 0; i < dialog->lstChooseVoc->Count(); ++i)
        right.push_back(dialog->lstChooseVoc->ItemData(i));
      if (!c.Accept) return dialog->btnClose->OnClick(dialog->btnClose);
      dialog->btnDelAll->OnClick(dialog->btnDelAll);
      dialog->lstOriginVoc->SetItemIndex(3);
      dialog->btnChooseWord->OnClick(dialog->btnChooseWord);
      dialog->btnChapNhan->OnClick(dialog->btnChapNhan);
    });
    vocabulary.btnChooseWords->OnClick(vocabulary.btnChooseWords);
    EXPECT_EQ(right, (std::vector<std::int32_t>{})) << "every word chosen opens with none on the right";
    EXPECT_EQ(vocabulary.GameWords(), c.Words) << c.Accept;
    EXPECT_EQ(LastData(recorder).second, c.Told) << c.Accept;
    EXPECT_EQ(recorder.Between(kLoadScene, kLoadScene).size(), c.Accept ? 1u : 0u);
    EXPECT_TRUE(vocabulary.panVocGame2->Visible());
    delete section;
  }
}

}  // namespace vocabulary_section
}  // namespace
}  // namespace lessons
